/*
 * Checks pictures on their way from PNG bytes to the device: reading them into bitmaps,
 * multiplying colours by opacity, halving them into levels, packing them into sixteen bits, and
 * answering which rectangles are opaque. Most expected values come from slow, plain arithmetic or
 * are written out by hand, so a faster implementation is held to the same numbers. The PNGs are
 * made in memory, so no picture files are needed. The decoder tests drive static functions that
 * share one state, which works only while a PictureDecoder object lives; each of them but the last
 * therefore creates one first. Those tests wait for the workers to fall idle before they look at
 * results.
 */
#include "engine/render/texture.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <png.h>

#include "engine/render/picture_decoder.h"
#include "engine/resources/resources.h"
#include "engine_fixture.h"

namespace engine {
namespace {

// One picture with what its levels must be: `sizes` has one entry for each level, the picture's
// own size first, and `smallest` is the first pixel of the last level, already multiplied by its
// opacity.
struct LevelsCase {
    const char* what;
    Bitmap picture;
    std::vector<IVec2> sizes;
    Color32 smallest;
};

// The first case traced: clear blue multiplied by its opacity of 0 becomes (0, 0, 0, 0), so the
// half of two reds and two clear blues has red (255 + 0 + 0 + 255 + 2) / 4 = 128, the same
// opacity, and no blue. Averaging before multiplying would let the invisible blue bleed in.
TEST(TextureLevels, EachLevelHalvesTheOneBeforeAndMeansItsPremultipliedPixels) {
    constexpr Color32 RED{255, 0, 0, 255};
    constexpr Color32 CLEAR_BLUE{0, 0, 255, 0};
    constexpr Color32 HALF_GREEN{0, 255, 0, 128};
    const std::vector<LevelsCase> cases = {
        {"opaque and clear", {{2, 2}, {RED, CLEAR_BLUE, CLEAR_BLUE, RED}}, {{2, 2}, {1, 1}, {1, 1}}, {128, 0, 0, 128}},
        {"half opaque", {{1, 1}, {HALF_GREEN}}, {{1, 1}, {1, 1}, {1, 1}}, {0, 128, 0, 128}},
        // An odd last column has no room in the half.
        {"odd width", {{3, 1}, {RED, RED, CLEAR_BLUE}}, {{3, 1}, {1, 1}, {1, 1}}, RED},
        {"four by four", {{4, 4}, std::vector<Color32>(16, RED)}, {{4, 4}, {2, 2}, {1, 1}}, RED},
    };
    for (const LevelsCase& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<Bitmap> levels = Texture::Levels(each.picture);
        // The picture itself counts as a level besides the MIPMAP_LEVELS halves. Stopping here on
        // another count also keeps the loop from reading past `sizes`, so a change of
        // MIPMAP_LEVELS needs new sizes in the cases above.
        ASSERT_EQ(levels.size(), Texture::MIPMAP_LEVELS + 1);
        for (size_t level = 0; level < levels.size(); ++level) {
            EXPECT_EQ(levels[level].size, each.sizes[level]) << "level " << level;
            EXPECT_EQ(levels[level].pixels.size(), size_t(each.sizes[level].x) * each.sizes[level].y);
        }
        const Color32 smallest = levels.back().pixels.front();
        // Compared as ints so that a failure prints the four channels as numbers.
        EXPECT_EQ(std::vector<int>({smallest.r, smallest.g, smallest.b, smallest.a}),
                  std::vector<int>({each.smallest.r, each.smallest.g, each.smallest.b, each.smallest.a}));
    }
}

// The sizes bring in odd sides, which lose their last row or column, and sides that reach 1 before
// the last level: 7 x 5 becomes 3 x 2 and then 1 x 1, while 33 x 2 becomes 16 x 1 and then 8 x 1.
TEST(TextureLevels, EachPixelOfAHalfIsTheRoundedMeanOfItsFourOfAnySize) {
    for (const IVec2 size : {IVec2(8, 6), IVec2(7, 5), IVec2(33, 2), IVec2(2, 9), IVec2(1, 4)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        Bitmap picture{size, {}};
        // A fixed seed gives the same pixels on each run, so a failure can be repeated. The
        // unsigned arithmetic below wraps around, which is well defined.
        std::uint32_t seed = 12345;
        for (int pixel = 0; pixel < size.x * size.y; ++pixel) {
            seed = seed * 1103515245 + 12345;
            // The four lowest bits of the opacity are set, so it is at least 15 and no pixel is
            // wholly clear, which would wipe out its colours and test nothing.
            picture.pixels.push_back({std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8),
                                      std::uint8_t(seed >> 4 | 0x0F)});
        }
        const std::vector<Bitmap> levels = Texture::Levels(picture);
        // Starts at 1 because level 0 has none before it. Each level is checked against the one
        // actually returned before it, so only the halving is tested here, not the multiplying.
        for (size_t level = 1; level < levels.size(); ++level) {
            const Bitmap& from = levels[level - 1];
            const Bitmap& half = levels[level];
            // Reads a pixel of the larger level, with coordinates past the edge held at the last
            // row or column. In a level one pixel high, row 2 * 0 + 1 is thus row 0 again, and its
            // pixels count twice in the mean.
            const auto at = [&](int x, int y) {
                return from.pixels[size_t(std::min(y, from.size.y - 1)) * from.size.x + std::min(x, from.size.x - 1)];
            };
            for (int y = 0; y < half.size.y; ++y) {
                for (int x = 0; x < half.size.x; ++x) {
                    const Color32 four[] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                            at(2 * x + 1, 2 * y + 1)};
                    const auto mean = [&](std::uint8_t Color32::* channel) {
                        // Adding 2 before dividing by 4 rounds to the nearest, with halves going
                        // up: a sum of 510 gives 512 / 4 = 128 where plain division would give
                        // 127. The bytes are widened to int, so the sum cannot overflow.
                        return (four[0].*channel + four[1].*channel + four[2].*channel + four[3].*channel + 2) / 4;
                    };
                    const Color32 got = half.pixels[size_t(y) * half.size.x + x];
                    ASSERT_EQ(
                        std::vector<int>({got.r, got.g, got.b, got.a}),
                        std::vector<int>({mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)}))
                        << "level " << level << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(TextureLevels, MultipliesEveryChannelByItsOpacityRoundedToTheNearest) {
    // Every channel against every opacity, each channel of a pixel another value.
    Bitmap picture{{256, 256}, {}};
    // One row for each opacity and one column for each channel value, 65536 pixels in all.
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int channel = 0; channel < 256; ++channel) {
            // Green runs backwards and blue is a reordering of the same 256 values, so along a row
            // each channel still takes every value, and a mix-up of two channels shows.
            picture.pixels.push_back({std::uint8_t(channel), std::uint8_t(255 - channel), std::uint8_t(channel ^ 0x5A),
                                      std::uint8_t(alpha)});
        }
    }
    // The first level has the picture's full size, so it shows the multiplying with no halving
    // mixed in.
    const Bitmap multiplied = Texture::Levels(picture).front();
    ASSERT_EQ(multiplied.pixels.size(), picture.pixels.size());
    int wrong = 0;
    for (size_t at = 0; at < picture.pixels.size(); ++at) {
        const Color32 from = picture.pixels[at];
        // Adding 127 before dividing by 255 rounds to the nearest; as 255 is odd, no product lies
        // exactly halfway. A channel of 1 at opacity 127 gives 254 / 255 = 0, and at opacity 128
        // it gives 255 / 255 = 1.
        const auto times = [&](int channel) { return std::uint8_t((channel * from.a + 127) / 255); };
        const Color32 expected{times(from.r), times(from.g), times(from.b), from.a};
        // The count goes up only for a pixel that differs, as `&&` stops before it otherwise. The
        // first five are reported one by one and the rest are only counted, so a broken formula
        // does not flood the output.
        if (multiplied.pixels[at] != expected && wrong++ < 5) {
            ADD_FAILURE() << "channels " << int(from.r) << ", " << int(from.g) << ", " << int(from.b) << " at opacity "
                          << int(from.a);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A word holds red in its top five bits, then green, then blue, with the opacity in the lowest
// bit. A channel of 132 becomes 132 * 31 / 255 = 16.05, so 16. Below an opacity of 128 the whole
// word is 0, colour included.
TEST(TextureLevels, InSixteenBitsAPixelKeepsItsOwnColourInFiveBitsAndIsOpaqueFromHalfOpacity) {
    struct Case {
        const char* what;
        Color32 pixel;  // as the file has it
        std::uint16_t word;
    };
    const std::vector<Case> cases = {
        {"opaque white", {255, 255, 255, 255}, 0xFFFF},
        {"each channel rounded to the nearest of 31", {8, 132, 255, 255}, 1 << 11 | 16 << 6 | 31 << 1 | 1},
        {"clear", {200, 10, 10, 0}, 0},
        {"just under half opaque", {255, 255, 255, 127}, 0},
        // Its colour as the file has it, not darkened by its opacity, or the edges of the art would show a dark rim.
        {"half opaque", {255, 0, 128, 128}, 31 << 11 | 0 << 6 | 16 << 1 | 1},
        {"mostly opaque", {100, 100, 100, 200}, 12 << 11 | 12 << 6 | 12 << 1 | 1},
    };
    // One row with a pixel for each case, so that a word has the same index as the case it belongs
    // to.
    Bitmap picture{{int(cases.size()), 1}, {}};
    for (const Case& each : cases) {
        picture.pixels.push_back(each.pixel);
    }
    // The words are made from pixels already multiplied by their opacity, so the colour has to be
    // divided back out. For the half opaque case, red 255 is stored as 128, and 128 * 255 / 128
    // gives 255 again, which is 31 of 31.
    const std::vector<std::uint16_t> words = Texture::SixteenBits(Texture::Levels(picture).front());
    ASSERT_EQ(words.size(), cases.size());
    for (size_t at = 0; at < cases.size(); ++at) {
        EXPECT_EQ(words[at], cases[at].word) << cases[at].what;
    }
}

TEST(TextureOpacity, FollowsRunsOfOpaqueClearAndPartlyOpaquePixelsOfAnyLength) {
    // Runs from one pixel to many, beginning anywhere: wholly clear, in part opaque and opaque.
    constexpr IVec2 SIZE{45, 9};
    // Opacities only. 1, 128 and 200 are there because a pixel counts as opaque at 255 alone,
    // however near to it another may be.
    constexpr std::uint8_t PATTERN[] = {0,   0,   0, 0, 0,   255, 255, 255, 255, 255,
                                        255, 128, 0, 0, 255, 1,   255, 0,   200, 200};
    Bitmap picture{SIZE, {}};
    for (int y = 0; y < SIZE.y; ++y) {
        for (int x = 0; x < SIZE.x; ++x) {
            // The pattern moves on by 3 from row to row, so runs begin at other columns. In row 4
            // it also skips one entry every 9 pixels, which breaks its runs in other places than
            // its neighbours' runs.
            picture.pixels.push_back({1, 2, 3, PATTERN[(x + 3 * y + (y == 4 ? x / 9 : 0)) % std::size(PATTERN)]});
        }
    }
    // Makes a run of a single opaque pixel at the very end of row 6, next to a clear one, where a
    // run has no following pixel to close it. It must be set before the texture is made, as the
    // expected answers are read from this bitmap.
    picture.pixels[SIZE.x * 6 + 44].a = 255;
    const base::Ref<Texture> texture = Texture::FromBitmap(picture);
    int wrong = 0;
    for (int top = 0; top < SIZE.y; ++top) {
        for (int left = 0; left < SIZE.x; ++left) {
            // Tries every start and width with heights of one to three rows, 24840 rectangles in
            // all, so that joining rows is tested too without the cost of all heights.
            for (int height = 1; top + height <= SIZE.y && height <= 3; ++height) {
                for (int width = 1; left + width <= SIZE.x; ++width) {
                    // The expected answer looks at each pixel in turn, with no notion of runs.
                    bool opaque = true;
                    for (int y = top; y < top + height; ++y) {
                        for (int x = left; x < left + width; ++x) {
                            opaque = opaque && picture.pixels[size_t(y) * SIZE.x + x].a == 255;
                        }
                    }
                    const Rect pixels{float(left), float(top), float(width), float(height)};
                    if (texture->IsOpaque(pixels) != opaque && wrong++ < 5) {
                        ADD_FAILURE() << left << ", " << top << ", " << width << " x " << height
                                      << " is opaque: " << opaque;
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

/// `pixels` in the form of a PNG of `format` (of the simplified writer's), one byte a channel.
std::string PngOf(std::uint32_t format, IVec2 size, const std::vector<std::uint8_t>& pixels,
                  const std::vector<std::uint8_t>& colours = {}) {
    // The simplified interface of libpng wants its version set and the other fields zeroed, which
    // the designated initializers see to.
    png_image image{.version = PNG_IMAGE_VERSION, .width = std::uint32_t(size.x), .height = std::uint32_t(size.y)};
    image.format = format;
    // A palette comes as four bytes an entry, so its length divided by four is the number of
    // colours; without a palette this is 0.
    image.colormap_entries = std::uint32_t(colours.size() / 4);
    size_t bytes = 0;
    // Called without memory to write to, it only reports in `bytes` how much room the PNG needs.
    // The second call fills a string of that size. The row stride of 0 means that rows follow one
    // another without padding.
    png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels.data(), 0, colours.data());
    std::string png(bytes, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &bytes, 0, pixels.data(), 0, colours.data()));
    return png;
}

TEST(Bitmap, ReadsEveryKindOfPngAsFourBytesAPixel) {
    // Two entries of red, green, blue and opacity: index 0 is opaque and index 1 is clear. The
    // picture uses them in the order 1, 0, so the clear colour comes first, and it must keep its
    // 200, 100, 50: reading a PNG does not multiply by the opacity.
    const std::vector<std::uint8_t> palette = {10, 20, 30, 255, 200, 100, 50, 0};
    const struct {
        const char* what;
        std::string png;
        std::vector<Color32> pixels;
    } cases[] = {
        {"with opacity",
         PngOf(PNG_FORMAT_RGBA, {2, 1}, {1, 2, 3, 4, 250, 251, 252, 253}),
         {{1, 2, 3, 4}, {250, 251, 252, 253}}},
        {"without", PngOf(PNG_FORMAT_RGB, {2, 1}, {1, 2, 3, 7, 8, 9}), {{1, 2, 3, 255}, {7, 8, 9, 255}}},
        {"grey", PngOf(PNG_FORMAT_GRAY, {2, 1}, {0, 90}), {{0, 0, 0, 255}, {90, 90, 90, 255}}},
        {"grey with opacity", PngOf(PNG_FORMAT_GA, {1, 1}, {90, 40}), {{90, 90, 90, 40}}},
        {"of a palette with a clear colour",
         PngOf(PNG_FORMAT_RGBA_COLORMAP, {2, 1}, {1, 0}, palette),
         {{200, 100, 50, 0}, {10, 20, 30, 255}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const Bitmap bitmap = Bitmap::FromPng(each.png, "Kind.png");
        // The pictures are one row high, so the width is the number of expected pixels.
        EXPECT_EQ(bitmap.size, IVec2(int(each.pixels.size()), 1));
        ASSERT_EQ(bitmap.pixels.size(), each.pixels.size());
        for (size_t pixel = 0; pixel < each.pixels.size(); ++pixel) {
            const Color32 read = bitmap.pixels[pixel];
            const Color32 wanted = each.pixels[pixel];
            EXPECT_EQ(std::vector<int>({read.r, read.g, read.b, read.a}),
                      std::vector<int>({wanted.r, wanted.g, wanted.b, wanted.a}));
        }
    }
    const std::string whole = PngOf(PNG_FORMAT_RGB, {2, 1}, {1, 2, 3, 7, 8, 9});
    // The cut at 40 bytes leaves little more than the 33 of the signature and header. Taking 20
    // off the end removes the 12 bytes of the closing chunk and 8 of the chunk before it. The last
    // string is no PNG at all.
    for (const std::string& broken : {whole.substr(0, 40), whole.substr(0, whole.size() - 20), std::string("PNG")}) {
        EXPECT_THROW(static_cast<void>(Bitmap::FromPng(broken, "Broken.png")), AssetError);
    }
}

/// Pixels of three bytes or four in a PNG whose every row has `filter`, written by the PNG library itself.
std::string PngFiltered(int filter, IVec2 size, const std::vector<std::uint8_t>& pixels, int channels = 4) {
    std::string png;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    png_set_write_fn(
        writer, &png,
        [](png_structp self, png_bytep data, size_t length) {
            // libpng hands over the output piece by piece; the pointer given with the function
            // leads back to the string that gathers it.
            static_cast<std::string*>(png_get_io_ptr(self))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(writer, info, size.x, size.y, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Must be set before the rows are written. Given several filters at once, libpng picks one for
    // each row.
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, filter);
    // Small chunks, so that the rows span several.
    png_set_compression_buffer_size(writer, 64);
    png_write_info(writer, info);
    for (int row = 0; row < size.y; ++row) {
        // Rows are packed without padding, so a row begins `size.x * channels` bytes after the one
        // before.
        png_write_row(writer, pixels.data() + size_t(row) * size.x * channels);
    }
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return png;
}

TEST(Bitmap, ReadsRowsOfEveryFilterAndRefusesBrokenFiles) {
    const IVec2 size(7, 5);
    std::vector<std::uint8_t> pixels(size_t(size.x) * size.y * 4);
    for (size_t at = 0; at < pixels.size(); ++at) {
        // The sum is cut to its lowest byte. Varied neighbours matter because filters store
        // differences from the pixels to the left and above, and in an even picture a wrong
        // neighbour would go unnoticed.
        pixels[at] = std::uint8_t(at * 97 + at * at * 13);  // no two neighbours alike
    }
    const struct {
        const char* what;
        int filter;
    } filters[] = {{"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
                   {"average", PNG_FILTER_AVG}, {"paeth", PNG_FILTER_PAETH}, {"each row its best", PNG_ALL_FILTERS}};
    std::vector<std::uint8_t> opaque;  // the same without their opacity
    for (size_t at = 0; at < pixels.size(); ++at) {
        if (at % 4 != 3) {
            opaque.push_back(pixels[at]);
        }
    }
    for (const auto& each : filters) {
        SCOPED_TRACE(each.what);
        const Bitmap bitmap = Bitmap::FromPng(PngFiltered(each.filter, size, pixels), "Filtered.png");
        ASSERT_EQ(bitmap.size, size);
        ASSERT_EQ(bitmap.pixels.size(), size_t(size.x) * size.y);
        // The bytes can be compared as they are, since a pixel is its four channels in the file's
        // order. The size checks above keep the comparison within both buffers.
        EXPECT_EQ(std::memcmp(bitmap.pixels.data(), pixels.data(), pixels.size()), 0);
        const Bitmap withoutOpacity = Bitmap::FromPng(PngFiltered(each.filter, size, opaque, 3), "Opaque.png");
        ASSERT_EQ(withoutOpacity.pixels.size(), size_t(size.x) * size.y);
        for (size_t pixel = 0; pixel < withoutOpacity.pixels.size(); ++pixel) {
            const Color32 read = withoutOpacity.pixels[pixel];
            ASSERT_EQ(std::vector<int>({read.r, read.g, read.b, read.a}),
                      std::vector<int>({opaque[3 * pixel], opaque[3 * pixel + 1], opaque[3 * pixel + 2], 255}))
                << "pixel " << pixel;
        }
    }
    const std::string whole = PngFiltered(PNG_FILTER_PAETH, size, pixels);
    std::string flipped = whole;
    flipped[flipped.size() / 2] ^= 0x10;  // within the compressed rows, which their chunk's check sees
    // The last 12 bytes of a PNG are its closing chunk: length, type and checksum, with no data.
    // Without them all the rows are still there, yet the file must be refused.
    const struct {
        const char* what;
        std::string png;
    } broken[] = {{"cut short", whole.substr(0, whole.size() / 2)},
                  {"without its end", whole.substr(0, whole.size() - 12)},
                  {"a changed byte", flipped}};
    for (const auto& each : broken) {
        SCOPED_TRACE(each.what);
        EXPECT_THROW(static_cast<void>(Bitmap::FromPng(each.png, "Broken.png")), AssetError);
    }
}

// Waits until the decoder has no work left, looking once a millisecond and failing after 30
// seconds instead of hanging. The assertion returns only from this function, so the calling test
// goes on to its own checks.
void AwaitWorkers() {
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (PictureDecoder::IsBusy()) {
        ASSERT_LT(std::chrono::steady_clock::now(), patience);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(TextureOpacity, KnowsEachRectangleOpaqueOnlyWhereNoPixelOfItIsClear) {
    // 40 x 24: one clear pixel at (21, 9), from the top left, and every pixel opaque but that one.
    Bitmap picture{{40, 24}, std::vector(40 * 24, Color32{10, 20, 30, 255})};
    // An opacity of 254 is already enough to make the pixel not opaque.
    picture.pixels[9 * 40 + 21].a = 254;
    const base::Ref<Texture> texture = Texture::FromBitmap(picture);
    // Rectangles are in pixels from the top left. Half a pixel at (21, 9) still touches that
    // pixel, so it is not opaque. Parts outside the picture are left out: 16 x 16 from (-8, -8) is
    // judged by its 8 x 8 inside. A rectangle that holds no pixel, being empty or wholly outside,
    // is not opaque.
    const std::pair<Rect, bool> cases[] = {
        {{0, 0, 16, 8}, true},        {{0, 0, 40, 24}, false},  {{16, 8, 8, 8}, false},     {{24, 0, 16, 24}, true},
        {{21, 9, 0.5F, 0.5F}, false}, {{20, 8, 1, 3}, true},    {{0, 16, 40, 8}, true},     {{0, 0, 16, 24}, true},
        {{17, 7, 2, 4}, true},        {{-8, -8, 16, 16}, true}, {{30, 16, 100, 100}, true}, {{100, 100, 8, 8}, false},
        {{5, 5, 0, 3}, false},
    };
    for (const auto& [pixels, opaque] : cases) {
        EXPECT_EQ(texture->IsOpaque(pixels), opaque)
            << pixels.x << ", " << pixels.y << ", " << pixels.width << " x " << pixels.height;
    }
}

TEST(PictureDecoder, HandsOverWhatItExpectedAndLeavesTheRestToTheDevice) {
    const std::string green = test::PlainPng({6, 4}, {0, 255, 0, 128});
    PictureDecoder decoder;
    PictureDecoder::Expect({"Green.png", "Torn.png", "Dropped.png"});
    PictureDecoder::Offer("Green.png", green);
    // Cut after 45 bytes, so decoding fails on a worker; the error is kept and thrown to whoever
    // takes the picture.
    PictureDecoder::Offer("Torn.png", green.substr(0, 45));
    PictureDecoder::Offer("Unexpected.png", green);
    AwaitWorkers();

    const std::optional<DecodedPicture> picture = PictureDecoder::Take("Green.png");
    ASSERT_TRUE(picture);
    const std::vector<Bitmap>& levels = picture->levels;
    // What a worker hands over must be byte for byte what reading and halving the same file on
    // this thread gives.
    const std::vector<Bitmap> expected = Texture::Levels(Bitmap::FromPng(green, "Green.png"));
    ASSERT_EQ(levels.size(), expected.size());
    for (size_t level = 0; level < expected.size(); ++level) {
        EXPECT_EQ(levels.at(level).size, expected[level].size);
        EXPECT_EQ(std::memcmp(levels.at(level).pixels.data(), expected[level].pixels.data(),
                              expected[level].pixels.size() * sizeof(Color32)),
                  0);
    }
    EXPECT_FALSE(PictureDecoder::Take("Green.png")) << "a picture is handed over once";
    EXPECT_FALSE(PictureDecoder::Take("Unexpected.png"));
    EXPECT_THROW(static_cast<void>(PictureDecoder::Take("Torn.png")), AssetError);

    // A picture that is no longer expected is not kept waiting.
    PictureDecoder::Offer("Dropped.png", green);
    // A new list replaces the old one, which lets go of a picture already offered. Waiting
    // afterwards makes sure that a decoding still under way does not bring it back.
    PictureDecoder::Expect({});
    AwaitWorkers();
    EXPECT_FALSE(PictureDecoder::Take("Dropped.png"));

    // Lists the names asked for in the order of their first request, once each, whether or not a
    // picture came of it.
    EXPECT_EQ(PictureDecoder::Taken(),
              std::vector<std::string>({"Green.png", "Unexpected.png", "Torn.png", "Dropped.png"}));
    // Counts only pictures really handed over: the torn, unexpected and dropped ones do not count.
    EXPECT_EQ(PictureDecoder::TakenAhead(), 1);
}

TEST(PictureDecoder, DecodesWhatAFrameNeedsAndDropsWhatItDidNotTake) {
    const std::string clear = test::PlainPng({8, 8}, {0, 255, 0, 128});
    const std::string opaque = test::PlainPng({8, 8}, {0, 255, 0, 255});
    PictureDecoder decoder;
    // The readers hold references to the strings above, and may run on a worker. The strings are
    // declared before the decoder and so outlive it.
    PictureDecoder::Need("Clear.png", [&] { return clear; }, {8, 8});
    PictureDecoder::Need("Opaque.png", [&] { return opaque; }, {8, 8});
    PictureDecoder::Need("Unused.png", [&] { return opaque; }, {8, 8});
    // Every image of a picture asks for it; its file is read once.
    PictureDecoder::Need("Clear.png", []() -> std::string { throw std::logic_error("read again"); }, {8, 8});
    AwaitWorkers();
    const std::optional<DecodedPicture> seen = PictureDecoder::Take("Clear.png");
    const std::optional<DecodedPicture> hiding = PictureDecoder::Take("Opaque.png");
    ASSERT_TRUE(seen && hiding) << "needed, though never expected";
    EXPECT_EQ(seen->levels.size(), Texture::MIPMAP_LEVELS + 1);
    // What a picture hides is known as soon as the device has it.
    EXPECT_FALSE(seen->opacity.Covers({0, 0, 8, 8}));
    EXPECT_TRUE(hiding->opacity.Covers({0, 0, 8, 8}));

    // Drops what was needed but not taken, here the picture that no one asked for after it was
    // decoded.
    PictureDecoder::ForgetNeeded();
    EXPECT_FALSE(PictureDecoder::Take("Unused.png"));
    EXPECT_EQ(PictureDecoder::TakenAhead(), 2);
}

/// One picture, whose readers note the threads that they read on.
class WatchedSource final : public AssetSource {
public:
    explicit WatchedSource(std::string png) : _png(std::move(png)) { AddFile("Pictures/Far.png"); }

    // The reader keeps a bare pointer to this source, which must therefore live until the reader
    // has run. The lock is there because readers may run on several workers at once.
    std::function<std::string()> ReaderOf(const std::string& /*name*/) override {
        return [this] {
            const std::scoped_lock lock(_mutex);
            readOn.push_back(std::this_thread::get_id());
            return _png;
        };
    }

    // Read by the test without the lock, so only after the workers are idle.
    std::vector<std::thread::id> readOn;  // by the readers

private:
    // Notes no thread, so `readOn` tells of reads through `ReaderOf` alone.
    std::string ReadFile(const std::string& /*name*/) override { return _png; }

    std::string _png;
    std::mutex _mutex;
};

TEST(PictureDecoder, ReadsTheFileOfAPictureAboutToBeDrawnOnTheWorkerThatDecodesIt) {
    const auto source = base::Make<WatchedSource>(test::PlainPng({12, 6}, {0, 0, 255, 255}));
    PictureDecoder decoder;
    // Loaded by its path without the ending, while the decoder knows the picture by its file name
    // with it.
    const base::Ref<Texture> texture = source->Load<Texture>("Pictures/Far");
    texture->DrawnSoon();
    texture->DrawnSoon();  // by another image of it
    AwaitWorkers();
    const std::optional<DecodedPicture> picture = PictureDecoder::Take("Pictures/Far.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->levels.front().size, IVec2(12, 6));
    ASSERT_EQ(source->readOn.size(), 1U) << "read once";
    // Reading on the test's own thread would mean that drawing has to wait for the file.
    EXPECT_NE(source->readOn.front(), std::this_thread::get_id());
}

TEST(PictureDecoder, ReadsWhatItExpectsOfTheBuiltInResourcesAtOnce) {
    test::MountFiles({{"Textures/Start0.png", test::PlainPng({4, 4})}});
    PictureDecoder decoder;
    // Nothing is offered here: the decoder fetches the files from the mounted resources itself, so
    // they have to be mounted first. A file that is not there raises no error and just yields no
    // picture.
    PictureDecoder::Expect({"Textures/Start0.png", "Textures/Missing.png"});
    AwaitWorkers();
    EXPECT_FALSE(PictureDecoder::Ready()) << "no texture has read it yet";
    // The texture that reads the file later does not have it decoded twice, and is ready for the device.
    const base::Ref<Texture> texture = Resources::Load<Texture>("Textures/Start0");
    EXPECT_FALSE(PictureDecoder::IsBusy());
    // Ready needs both the decoded picture and a loaded texture to give it to; it stops naming the
    // texture once the picture is taken.
    EXPECT_EQ(PictureDecoder::Ready(), texture);
    EXPECT_TRUE(PictureDecoder::Take("Textures/Start0.png"));
    EXPECT_FALSE(PictureDecoder::Ready());
    EXPECT_FALSE(PictureDecoder::Take("Textures/Missing.png"));
}

TEST(PictureDecoder, KeepsWhatWasAskedForAheadOnlyWhileItsTextureLasts) {
    test::MountFiles({{"Textures/Kit0.png", test::PlainPng({4, 4})}});
    PictureDecoder decoder;
    // The reference returned by the load ends with this statement, so from here on the texture
    // lasts only as long as the resources keep it.
    Resources::Load<Texture>("Textures/Kit0")->PrepareAhead();
    EXPECT_TRUE(PictureDecoder::Expects("Textures/Kit0.png"));
    AwaitWorkers();
    test::MountFiles({});  // which forgets the texture
    EXPECT_FALSE(PictureDecoder::Ready());
    EXPECT_FALSE(PictureDecoder::Expects("Textures/Kit0.png"));
    EXPECT_FALSE(PictureDecoder::HasBegun("Textures/Kit0.png")) << "its picture is let go";
}

TEST(PictureDecoder, DoesNothingWithoutALoopThatDraws) {
    // No decoder object exists in this test, so the calls are accepted without effect: no work
    // begins, and even the request below is not recorded.
    PictureDecoder::Expect({"Green.png"});
    PictureDecoder::Offer("Green.png", test::PlainPng({2, 2}));
    EXPECT_FALSE(PictureDecoder::IsBusy());
    EXPECT_FALSE(PictureDecoder::Take("Green.png"));
    EXPECT_TRUE(PictureDecoder::Taken().empty());
}

}  // namespace
}  // namespace engine
