/*
 * Loads a table in a fixed order: old rows out, new source in, then the hook for derived data.
 */
#include "model/designdata/design_data.h"

namespace tidecrown {

void DesignDataBase::Init(std::any rawData) {
    Reset();
    // If this throws, the old rows are already gone and `OnDataParsed` does not run.
    TakeSource(std::move(rawData));
    OnDataParsed();
}

base::json::Document DesignDataBase::ParseObject(std::string_view text) {
    base::json::Document document(text);
    if (document.Root().GetKind() != base::json::Kind::Object) {
        throw base::json::Error("expected an object");
    }
    return document;
}

}  // namespace tidecrown
