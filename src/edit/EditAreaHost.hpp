#pragma once

#include "edit/EditPanels.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneField.hpp"
#include "platform/widgets/Button.hpp"

namespace yorunagi {

// A scene that hosts the edit area (home, online): the area's parts as the scene file binds
// them, the panel shown and the menu buttons. The scene opens and closes the area itself, as
// its own windows and input allow. Derive as `ComponentOf<Scene, EditAreaHost>`.
class EditAreaHost : public platform::Component {
 public:
  using SceneSelf = EditAreaHost;  // the fields below are this class's own
  using MenuType = EditMenu;

  MenuType menuType = MenuType::Character;

  SCENE_OBJECT(editUI);
  SCENE_OBJECT(characterUI);
  SCENE_OBJECT(itemEditUI);
  SCENE_OBJECT(skillEditUI);
  SCENE_OPTIONAL_REF(EditParent, editParent);
  SCENE_OPTIONAL_REF(CharacterEditController, characterEditController);
  SCENE_OPTIONAL_REF(ItemEditController, itemEditController);
  SCENE_OPTIONAL_REF(SkillEditController, skillEditController);
  SCENE_REF(platform::Button, characterEditButton);
  SCENE_REF(platform::Button, itemEditButton);
  SCENE_REF(platform::Button, skillEditButton);

  // The area's menu buttons.
  void OnShowCharacter();
  void OnShowItemEdit();
  void OnShowSkillEdit();

  // The menu buttons' handlers of the registered scene type `Scene`.
  template <class Scene>
  static void RegisterMenuHandlers() {
    SCENE_HANDLER(Scene, OnShowCharacter);
    SCENE_HANDLER(Scene, OnShowItemEdit);
    SCENE_HANDLER(Scene, OnShowSkillEdit);
  }

 protected:
  void ShowMenu(MenuType type);
  EditPanels EditArea() const;
};

}  // namespace yorunagi
