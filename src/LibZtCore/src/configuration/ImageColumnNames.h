#pragma once

// Columns from which the image providers read stored images.

namespace imagecolumns {

inline constexpr char brand[] = "brand";
inline constexpr char source[] = "source";
inline constexpr char source_custom[] = "source_custom";
inline constexpr char source_nutritional[] = "source_nutritional";
inline constexpr char second_source_image[] = "second_source_image";
inline constexpr char image[] = "image";

} // namespace imagecolumns
