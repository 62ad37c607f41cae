#pragma once
// ColorDialog1: the system colour dialog (through the user-interface seam),
// shared by Change BackGround and Highlight Color. It opens on the colour
// last chosen in it.
#include "platform/Colors.h"

class TColorDialog {
public:
  // Shows the dialog; true (and Color the choice) on OK, false on Cancel.
  bool Execute();
  TColor Color = 0x000000;
};
