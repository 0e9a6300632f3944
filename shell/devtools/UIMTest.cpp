/*
 * Drives the message dialogs through a fixed table, to try each kind with and without blocking.
 * Start sets the style before it opens the first dialog, and each dialog's callbacks log a line
 * and call Open again with the next index. Confirming A leads to B, then D, where the chain ends;
 * cancelling A leads through C and E to F, which goes on to B or back to A.
 */
#include "shell/devtools/UIMTest.h"

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/messages/UIMessager.h"

namespace tomo {

TOMO_REGISTER(UIMTest, eng::Behaviour)

namespace {
// These are positions in DialogTable, so the rows there must stay in this order. End is negative,
// which the callbacks take as nothing to open.
enum : int { A, B, C, D, E, F, End = -1 };
}

const std::vector<UIMTest::Dialog>& UIMTest::DialogTable() {
    static const std::vector<Dialog> table{
        {'A', Kind::OkCancel, true, "Mensagem",
         "Corpo do texto com dois botoes bloqueado, confimar para continuar cancelar para ir", "Confirmar", "Cancelar",
         "Confirmar_F1", "Cancelar_F2", B, C},
        {'B', Kind::Message, false, "", "Mensagem de alerta com botao!", "Ok...", "", "OK_F5", "", D, End},
        {'C', Kind::Message, true, "", "Mensagem de alerta!\nBloqueada", "Fechar", "", "OK_F6", "", E, End},
        {'D', Kind::Alert, false, "", "Mensagem de alerta!", "", "", "OK_F7", "", End, End},
        {'E', Kind::Alert, true, "", "Mensagem de alerta!\nBloqueada", "", "", "OK_F8", "", F, End},
        {'F', Kind::OkCancel, false, "Mensagem 2",
         "Corpo do texto com dois botoes bloqueado, confimar para continuar cancelar para continuar no ciclo eterno e "
         "se saida...",
         "Confirmar", "Cancelar", "Confirmar_F3", "Cancelar_F3", B, A},
    };
    return table;
}

void UIMTest::Start() {
    UIMessager::SetStyle(kStyle);
    Open(A);
}

eng::SceneObject* UIMTest::Open(int index) {
    const auto& table = DialogTable();
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    const Dialog& d = table[static_cast<size_t>(index)];
    // The callbacks can run after this component is gone, so they hold a reference and test it
    // instead of capturing the raw pointer.
    eng::Ref<UIMTest> self(this);
    // A button logs its line, then opens the next dialog while the driver still exists.
    auto then = [self](std::string line, int next) {
        return [self, line = std::move(line), next] {
            eng::Log::Info(line);
            if (UIMTest* t = self.get(); t && next >= 0) t->Open(next);
        };
    };
    switch (d.kind) {
        case Kind::OkCancel:
            return UIMessager::ShowOkCancel(d.title, d.body, d.okText, d.cancelText, then(d.okLog, d.okNext),
                                            then(d.cancelLog, d.cancelNext), d.block);
        case Kind::Message: return UIMessager::ShowMessage(d.body, d.okText, then(d.okLog, d.okNext), d.block);
        // An alert has no button text and takes a single callback, so the cancel fields of its row
        // stay unused.
        case Kind::Alert: return UIMessager::ShowAlert(d.body, then(d.okLog, d.okNext), d.block);
    }
    return nullptr;
}

}  // namespace tomo
