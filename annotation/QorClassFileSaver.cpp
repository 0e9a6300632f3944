#include "annotation/QorClassFileSaver.h"

#include "engine/core/Log.h"

namespace tomo {

void QorClassFileSaver::RequestToSaveToFile() { eng::Log::Warning("Class files are not built: nothing was saved"); }

void QorClassFileSaver::RequestToLoadFile() { eng::Log::Warning("Class files are not built: nothing was loaded"); }

}  // namespace tomo
