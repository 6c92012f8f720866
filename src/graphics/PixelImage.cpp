#include "graphics/PixelImage.h"
