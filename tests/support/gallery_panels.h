#pragma once

#include "ui/screens/breadcrumbs_controller.h"
#include "ui/screens/controller_table.h"

/// Three panels that do nothing but lead back, on the gallery's layouts.
namespace test {

struct GalleryListsController : tidecrown::BreadcrumbsController {};
struct GalleryControlsController : tidecrown::BreadcrumbsController {};
struct GalleryDisplaysController : tidecrown::BreadcrumbsController {};

inline constexpr const char* PANEL_A = tidecrown::PaxUINames::GALLERY_LISTS;
inline constexpr const char* PANEL_B = tidecrown::PaxUINames::GALLERY_CONTROLS;
inline constexpr const char* PANEL_C = tidecrown::PaxUINames::GALLERY_DISPLAYS;

inline void AddGalleryPanels() {
    tidecrown::ControllerTable::Current().Add<GalleryListsController>(PANEL_A);
    tidecrown::ControllerTable::Current().Add<GalleryControlsController>(PANEL_B);
    tidecrown::ControllerTable::Current().Add<GalleryDisplaysController>(PANEL_C);
}

}  // namespace test
