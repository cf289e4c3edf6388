/*
 * Names the fields of the sea map's scene root and of its colour sets.
 */
#include "view/kingdom/camera/kingdom_design.h"

#include "engine/scene/fields.h"
#include "view/kingdom/camera/kingdom_camera.h"

namespace tidecrown {

void ColorSet::DescribeFields(engine::Fields& fields) {
    fields.Add("MainColor", MainColor);
    fields.Add("SecondaryColor", SecondaryColor);
    fields.Add("Shadow", Shadow);
}

void KingdomDesign::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("kingdomCamera", kingdomCamera);
    // The order must be that of UserStatus: GetUserColor uses the status as index, and a missing
    // entry throws.
    fields.Add("colors", colors);
    fields.Add("neutralColor", neutralColor);
}

}  // namespace tidecrown
