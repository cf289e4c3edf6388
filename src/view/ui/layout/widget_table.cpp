/*
 * Maps the element types that layouts name to a template and a function that adds the widget
 * class. The constructor enters the general widgets, then those of the game, and `Find` answers
 * from the finished rows. Template and class are chosen separately, so types may share either one.
 */
#include "view/ui/layout/widget_table.h"

#include "base/globals.h"
#include "view/ui/components/display/countdown_component.h"
#include "view/ui/components/display/notification_bar_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {

WidgetTable& WidgetTable::Current() {
    return base::Global<WidgetTable>();
}

WidgetTable::WidgetTable() {
    Add<BaseComponent>("Container", "Container");
    Add<BaseComponent>("Image", "Image");
    Add<BaseComponent>("Icon", "Icon");
    Add<BaseComponent>("Text", "Text");
    Add<DynamicTextComponent>("DynamicText", "DynamicText");
    // The second name is the template's: this type looks like a plain text but gets another class.
    Add<SwitchingTextComponent>("SwitchingText", "Text");

    Add<ButtonComponent>("Button", "Button");
    Add<SpoilerComponent>("Spoiler", "Button");
    Add<ToggleComponent>("Toggle", "Button");
    Add<TabGroupComponent>("Tabs", "Tabs");
    Add<SliderComponent>("Slider", "Slider");
    Add<InputTextComponent>("InputText", "InputText");
    // Without a second name the row gets the default template, "SimplePlaceholder".
    Add<SearchBarComponent>("SearchBar");

    Add<ProgressComponent>("Progress", "Progress");
    Add<FilledImageComponent>("FilledImage", "Image");
    Add<SpinnerComponent>("Spinner", "Icon");
    Add<CountdownComponent>("Countdown");
    Add<NotificationBarComponent>("NotificationBar");
    Add<DepthComponent>("Depth");
    Add<MaskComponent>("Mask", "Mask");

    Add<VGComponent>("VGroup", "VGroup");
    Add<VGComponent>("Stack", "Stack");
    Add<BaseComponent>("HGroup", "HGroup");
    Add<ListComponent>("List", "List");
    Add<ListComponent>("HList", "HList");
    Add<GridComponent>("Grid", "Grid");
    Add<ScrollviewComponent>("Scrollview", "Scrollview");
    Add<ScrollListComponent>("ScrollList", "Scrollview");
    Add<HScrollViewComponent>("HScrollView", "HScrollView");
    Add<HScrollSnapComponent>("HScrollSnap", "HScrollSnap");

    // `Add` assigns by type name, so a row entered here under a name used above would replace the
    // earlier one.
    AddGameWidgets();
}

const WidgetTable::ComponentInfo* WidgetTable::Find(std::string_view elementType) const {
    // The transparent hash and comparison let the view be looked up without building a string. The
    // returned pointer stays valid when rows are added later, since an unordered map does not move
    // its elements.
    const auto found = _rows.find(elementType);
    return found == _rows.end() ? nullptr : &found->second;
}

}  // namespace tidecrown
