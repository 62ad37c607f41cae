/*
 * Shows the colour chooser on Color and keeps the low 24 bits of the choice.
 */
#include "frame/ColorDialog.h"

#include "platform/UserInterface.h"

bool TColorDialog::Execute() {
  const auto chosen = UI().ChooseColor(Color);
  if (!chosen) return false;
  Color = *chosen & 0xFFFFFFu;
  return true;
}
