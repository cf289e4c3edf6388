#include "view/content/localization_loader.h"

#include "engine/resources/resources.h"
#include "engine/scene/fields.h"

namespace tidecrown {

void LocalizationLoader::OnAwake() {
    _texts->Use();
    _inUse = true;
    Load(curentLanguage);
}

void LocalizationLoader::WhenDestroyed() {
    // The texts go with the one that stayed; a later copy's were never in use.
    if (_inUse) {
        _texts->MarkDestroyed();
    }
}

void LocalizationLoader::Load(Language language) {
    curentLanguage = language;
    if (const std::string* path = _languageCSV.Find(base::EnumName(language))) {
        _texts->AddRecords(engine::Resources::Require<engine::TextAsset>(*path)->Text());
    }
}

void LocalizationLoader::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("languageCSV", _languageCSV);
    fields.Add("curentLanguage", curentLanguage);
}

}  // namespace tidecrown
