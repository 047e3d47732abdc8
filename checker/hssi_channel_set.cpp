#include "checker/hssi_channel_set.h"

HSSI_CHANNEL_SET::HSSI_CHANNEL_SET() = default;

HSSI_CHANNEL_SET::~HSSI_CHANNEL_SET() = default;
