#include "platform/ui/UiTypes.h"

#include "platform/reflect/EngineTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Engine::UI {

void RegisterTypes(Reflect::Registry& registry) {
    Reflect::RegisterEngineTypes(registry);
    registry.Register<RectTransform>("Engine.UI.RectTransform");
    registry.Register<UIBehaviour>("Engine.UI.UIBehaviour");
    registry.Register<Canvas>("Engine.UI.Canvas");
    registry.Register<CanvasScaler>("Engine.UI.CanvasScaler");
    registry.Register<CanvasGroup>("Engine.UI.CanvasGroup");
    registry.Register<RectMask2D>("Engine.UI.RectMask2D");
    registry.Register<Graphic>("Engine.UI.Graphic");
    registry.Register<Image>("Engine.UI.Image");
    registry.Register<RawImage>("Engine.UI.RawImage");
    registry.Register<Text>("Engine.UI.Text");
    registry.Register<Selectable>("Engine.UI.Selectable");
    registry.Register<Button>("Engine.UI.Button");
    registry.Register<InputField>("Engine.UI.InputField");
    registry.Register<ScrollRect>("Engine.UI.ScrollRect");
    registry.Register<LayoutElement>("Engine.UI.LayoutElement");
    registry.Register<LayoutGroup>("Engine.UI.LayoutGroup");
    registry.Register<HorizontalOrVerticalLayoutGroup>("Engine.UI.HorizontalOrVerticalLayoutGroup");
    registry.Register<HorizontalLayoutGroup>("Engine.UI.HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("Engine.UI.VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("Engine.UI.GridLayoutGroup");
    registry.Register<ContentSizeFitter>("Engine.UI.ContentSizeFitter");
}

}  // namespace Engine::UI
