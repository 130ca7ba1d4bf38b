#include "kio/products/FlatRecipes.h"

namespace kio {
namespace products {

FlatRecipes::~FlatRecipes() = default;

} // namespace products
} // namespace kio
