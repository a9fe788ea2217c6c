// Where assets live and what size a picture asset has. Names are relative to the asset folder,
// without extension ("img7" is pictures/img7.jpg, "ui/star" is ui/star.png).
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"

struct SDL_Surface;

namespace eng {

void setAssetRoot(std::string folder);
const std::string& assetRoot();
// The file of a picture asset, or an empty text when it does not exist.
std::string picturePath(std::string_view asset);
// Natural size of a picture asset in pixels; {0, 0} when it cannot be read.
Point pictureSize(std::string_view asset);
// The picture pictureSize() decoded last time for this asset, handed over to the caller (who
// frees it), or null. Lets the renderer make its texture without decoding the file again.
SDL_Surface* takeDecodedPicture(std::string_view asset);
void dropDecodedPictures();

}  // namespace eng
