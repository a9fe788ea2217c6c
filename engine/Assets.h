// Where assets live and what size a picture asset has. Names are relative to the asset folder,
// without extension ("img7" is pictures/img7.jpg, "ui/star" is ui/star.png).
#pragma once

#include <functional>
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

// Pictures that arrive after start-up (the browser fetches a stage's picture when it is first
// needed). Their sizes are told beforehand, so that what shows them is laid out as if they were
// there; while a told picture's file is missing, each drawing of it calls the hook (when one is
// set) and draws nothing, and the canvas tries it again at its next drawing instead of giving it
// up. Without a hook a missing picture is given up at once, as any unreadable one.
void tellPictureSize(std::string_view asset, Point size);
void setMissingPictureHook(std::function<void(std::string_view asset)> hook);
// Calls the hook for a missing picture; false when no hook is set.
bool pictureMissing(std::string_view asset);

}  // namespace eng
