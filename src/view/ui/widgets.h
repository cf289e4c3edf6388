#pragma once

// What the source file of a screen usually needs.
#include "model/registry/fonts.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/components/controls/search_bar_component.h"
#include "view/ui/components/controls/slider_component.h"
#include "view/ui/components/controls/spoiler_component.h"
#include "view/ui/components/controls/tab_group_component.h"
#include "view/ui/components/display/animated_images.h"
#include "view/ui/components/display/display_components.h"
#include "view/ui/components/display/progress_component.h"
#include "view/ui/components/lists/h_scroll_snap_component.h"
#include "view/ui/components/lists/scroll_list_component.h"
