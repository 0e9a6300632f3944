#pragma once
// The translated name of a model object, shown by its object menu; makes sure the object has its
// menu manager even when no other behaviour adds a submenu.
#include <string>

#include "objects/menus/MOMenu.h"  // MOMenuBehaviour::menu() reads an MOMenu reference inline
#include "objects/menus/MOMenuBehaviour.h"

namespace tomo {

class MODisplayName : public MOMenuBehaviour {
    TOMO_COMPONENT(MODisplayName)

    // The translation file and message id of the name.
    std::string termDictionary;
    std::string termID;

    // The name in the current language; empty when the message is missing.
    std::string GetDisplayName() const;

protected:
    void Awake() override;

private:
    // Hands the name to the object's menu holder, when the object has one.
    void ShowOnMenu();

    bool initialized = false;
};

}  // namespace tomo
