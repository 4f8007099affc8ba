#pragma once
// The locale the tests run in: German, with a comma as decimal separator.

namespace fw::test {

inline constexpr const char* kKommaLocale = "de_DE.UTF-8";

}  // namespace fw::test
