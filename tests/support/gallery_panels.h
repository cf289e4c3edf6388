#pragma once

#include "view/ui/screens/breadcrumbs_controller.h"
#include "view/ui/screens/controller_table.h"

/// Panels on the gallery's layouts that do nothing but lead back, or hold what a test puts in them.
namespace test {

struct GalleryListsController : tidecrown::BreadcrumbsController {};
struct GalleryControlsController : tidecrown::BreadcrumbsController {};
struct GalleryDisplaysController : tidecrown::BreadcrumbsController {};

inline constexpr const char* PANEL_A = tidecrown::PaxUINames::GALLERY_LISTS;
inline constexpr const char* PANEL_B = tidecrown::PaxUINames::GALLERY_CONTROLS;
inline constexpr const char* PANEL_C = tidecrown::PaxUINames::GALLERY_DISPLAYS;

/// A screen of item rows, which a test fills.
struct GalleryItemsController : tidecrown::BaseController {};

inline void ShowGalleryItems() {
    using tidecrown::PaxUINames;
    tidecrown::ControllerTable::Current().Add<GalleryItemsController>(PaxUINames::GALLERY_ITEMS);
    tidecrown::UI().ShowPanel(PaxUINames::GALLERY_ITEMS, tidecrown::ControllerType::Of<GalleryItemsController>(),
                              tidecrown::ControllerParameters::Empty());
}

inline void AddGalleryPanels() {
    tidecrown::ControllerTable::Current().Add<GalleryListsController>(PANEL_A);
    tidecrown::ControllerTable::Current().Add<GalleryControlsController>(PANEL_B);
    tidecrown::ControllerTable::Current().Add<GalleryDisplaysController>(PANEL_C);
}

}  // namespace test
