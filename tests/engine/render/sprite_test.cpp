#include "engine/render/sprite.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/bitmap.h"

namespace engine {
namespace {

float Area(Vec2 a, Vec2 b, Vec2 c) {
    return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

TEST(Sprite, APieceOfItsOutlineIsCutIntoTrianglesAlongItsShortestCuts) {
    // A long band with its ends leaning out, as an outline's pieces are: a fan from one corner would cut it along its
    // length twice, about 204 pixels of cuts; the shortest cut it along its length once and across each end.
    const std::vector<Vec2> band = {{4, 0}, {100, 0}, {104, 4}, {100, 8}, {4, 8}, {0, 4}};
    const Sprite sprite(Texture::FromBitmap({{104, 8}, std::vector<Color32>(104 * 8)}),
                        Sprite::Shape{.rect = {0, 0, 104, 8}, .outline = {band}});
    const Sprite::Pieces pieces = sprite.PiecesAt(0, false);
    ASSERT_EQ(pieces.corners.size(), band.size());
    ASSERT_EQ(pieces.triangles.size(), 3 * (band.size() - 2));

    float covered = 0;
    float cuts = 0;
    for (size_t first = 0; first < pieces.triangles.size(); first += 3) {
        std::array<Vec2, 3> corners{};
        for (size_t corner = 0; corner < 3; ++corner) {
            const std::uint32_t index = pieces.triangles[first + corner];
            corners[corner] = Vec2(pieces.corners[index].position);
            const std::uint32_t next = pieces.triangles[first + (corner + 1) % 3];
            // A side between corners that are not neighbours on the band is a cut, inside two triangles.
            const std::uint32_t apart = (next + band.size() - index) % band.size();
            if (apart != 1 && apart != band.size() - 1) {
                cuts += glm::distance(band[index], band[next]) / 2;
            }
        }
        // Each turns as the band does, so that together they cover it once.
        EXPECT_LT(Area(corners[0], corners[1], corners[2]), 0) << "triangle " << first / 3;
        covered -= Area(corners[0], corners[1], corners[2]);
    }
    // In world units, a hundredth of the picture's pixels: the band's 800 square pixels.
    EXPECT_NEAR(covered, 800.0F / 100 / 100, 1e-6F);
    EXPECT_NEAR(cuts, std::hypot(96.0F, 8.0F) + 8 + 8, 0.01F);
}

}  // namespace
}  // namespace engine
