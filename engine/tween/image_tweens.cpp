/*
 * Builds colour and fill tweens for an image from a getter and setter pair. The image's object
 * owns the tween, so it ends with that object.
 */
#include "engine/tween/track.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace tn {

using namespace tween_detail;

Tween Tween::imageColor(Image& image, Color to, float seconds) {
    return start(image.object(), property(image, to, &Image::color, &Image::setColor), seconds);
}

Tween Tween::imageFill(Image& image, float to, float seconds) {
    return start(image.object(), property(image, to, &Image::fillAmount, &Image::setFillAmount),
                 seconds);
}

}  // namespace tn
