#pragma once

#include "base/json.h"

namespace tidecrown {

/// A cell in the grid of a research tree or a skill tree.
struct MatrixPosition {
    int MatrixRow = 0;
    int MatrixColumn = 0;

    bool operator==(const MatrixPosition&) const = default;
};
JSON_FIELDS(MatrixPosition, MatrixRow, MatrixColumn);

/// Whatever a tree panel can place.
class IMatrixElement {
public:
    virtual ~IMatrixElement() = default;
    [[nodiscard]] virtual MatrixPosition GetMatrixPositon() const = 0;
};

}  // namespace tidecrown
