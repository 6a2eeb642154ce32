#pragma once
// Counts the fields of a plain record at compile time, so that a list of its
// fields (recordFields.h, callFields.h) can be checked against the record.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace recordFields {

// Converts to the type of any field, so that T{anyField...} compiles with
// up to as many of them as the aggregate T has fields, and not with one more.
// Each one initialises a whole field: a nested record takes it without brace
// elision, since the conversion reaches its type directly.
template <size_t>
struct anyField {
  template <class T>
  operator T() const;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
template <class T, size_t... I>
constexpr auto bracesTake(std::index_sequence<I...>) -> decltype(T{anyField<I>{}...}, true) {
  return true;
}
#pragma GCC diagnostic pop
template <class T>
constexpr bool bracesTake(...) {
  return false;
}

template <class T, size_t N = 0>
constexpr size_t fieldCount() {
  static_assert(std::is_aggregate_v<T>,
                "fields are counted by aggregate initialisation: keep the record an aggregate "
                "(public fields, no constructor of its own)");
  if constexpr (bracesTake<T>(std::make_index_sequence<N + 1>{})) {
    return fieldCount<T, N + 1>();
  } else {
    return N;
  }
}

}  // namespace recordFields
