/*
 * Flattens typed figures into the nested text table that the update request sends.
 */
#include "model/network/messages/statistics_messages.h"

namespace tidecrown {

UpdateStatisticsRequest::UpdateStatisticsRequest(const Sections& sections) {
    for (const auto& [section, figures] : sections) {
        // Creates the section even when its figures all turn out null.
        auto& texts = statistics_dict[section];
        for (const auto& [figure, value] : figures) {
            if (!value.IsNull()) {
                // Strings are copied as they are, since encoding them as JSON would add quotes.
                texts[figure] = value.IsString() ? value.AsString() : base::json::Encode(value);
            }
        }
    }
}

}  // namespace tidecrown
