/*
 * Expands one table into colour objects, a list of their addresses and the public constants, so a
 * new row reaches all three together. The objects parse their text during static initialisation.
 * The title index is built at the first lookup and views the objects' titles, so that lookup must
 * come after they are constructed.
 */
#include "model/registry/colors.h"

#include "model/registry/title_index.h"

namespace tidecrown {
namespace {

// A last channel that is one digit short reads as if a zero followed.
base::Color ParseColor(std::string_view text) {
    const std::string_view digits = text.substr(text.starts_with('#') ? 1 : 0);
    // Three or four digits give one to a channel: "#F80" reads as FF, 88, 00. A missing alpha
    // stays 1.
    const size_t width = digits.size() > 4 ? 2 : 1;
    std::array<float, 4> channels = {1, 1, 1, 1};
    for (size_t i = 0; i < channels.size() && i * width < digits.size(); ++i) {
        std::string channel(digits.substr(i * width, width));
        channel.resize(2, width == 1 ? channel[0] : '0');
        // `std::stoi` throws on text that is not hexadecimal, and during static initialisation
        // that ends the program.
        channels[i] = static_cast<float>(std::stoi(channel, nullptr, 16)) / 255;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

namespace entries {
#define COLOR(constant, title, text) const ColorConfiguration constant(title, text);
#include "model/registry/color_table.inc"
#undef COLOR
}  // namespace entries

constexpr const ColorConfiguration* ALL[] = {
#define COLOR(constant, title, text) &entries::constant,
#include "model/registry/color_table.inc"
#undef COLOR
};

const TitleIndex<ColorConfiguration>& Index() {
    static const TitleIndex<ColorConfiguration> index("No such color configuration: ", {ALL, std::end(ALL)});
    return index;
}

}  // namespace

// Only an address, so other files' initialisers can copy it before the colour itself is
// constructed.
#define COLOR(constant, title, text) constinit const ColorConfiguration* const Colors::constant = &entries::constant;
#include "model/registry/color_table.inc"
#undef COLOR

ColorConfiguration::ColorConfiguration(std::string_view title, std::string_view text)
    : _title(title), _color(ParseColor(text)) {}

const ColorConfiguration* Colors::GetColorConfigurationByTitle(std::string_view title) {
    return Index().Find(title);
}

const std::vector<const ColorConfiguration*>& Colors::ColorConfigList() {
    return Index().Entries();
}

}  // namespace tidecrown
