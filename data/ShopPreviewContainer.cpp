#include "data/ShopPreviewContainer.h"
