#pragma once

#include "engine/resources/asset_source.h"

namespace engine {

/// A tree of nodes that is in no scene and never wakes: there to be cloned, or read as settings.
/// `Load<Node>` gives its root, and `Load<SomeBehaviour>` that behaviour of its root.
class Template final : public Asset {
public:
    static base::Ref<Template> Read(AssetSource& source, const std::string& path);
    /// From text that is in no file; `name` stands for it in errors. Throws `AssetError`.
    static base::Ref<Template> Parse(std::string_view json, const std::string& name, AssetSource& source);

    explicit Template(base::Ref<Node> root);
    ~Template() override;

    [[nodiscard]] const base::Ref<Node>& Root() const { return _root; }

private:
    base::Ref<Node> _root;
};

}  // namespace engine
