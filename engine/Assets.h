// Where assets live and what size a picture asset has. Names are relative to the asset folder,
// without extension ("img7" is pictures/img7.jpg, "ui/star" is ui/star.png).
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace eng {

void setAssetRoot(std::string folder);
const std::string& assetRoot();
// The file of a picture asset, or an empty text when it does not exist.
std::string picturePath(std::string_view asset);
// Natural size of a picture asset in pixels, read from the file's header; {0, 0} when it cannot
// be read.
Point pictureSize(std::string_view asset);

}  // namespace eng
