#pragma once
// glintweave-cli convert with a size in beads, a colour limit, a palette or
// dithering: the picture import that keeps to what a weaver can buy.
#include "cli/CliCommands.h"

int RunPictureConvert(const TCliCommand& command, const TCliArgs& args);
