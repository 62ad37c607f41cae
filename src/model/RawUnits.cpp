/*
 * Builds the right-angle weave size limit text and the size fields' captions from
 * MaxRawUnitsAcross and MaxRawUnitsUp, so the words follow the constants.
 */
#include "model/RawUnits.h"

QString RawUnitsLimit() {
  return QStringLiteral("a right-angle weave chart has 1 to %1 units across and 1 to %2 up")
      .arg(MaxRawUnitsAcross)
      .arg(MaxRawUnitsUp);
}

QString RawUnitsAcrossCaption() { return QStringLiteral("Units across ( 1 to %1 )").arg(MaxRawUnitsAcross); }

QString RawUnitsUpCaption() { return QStringLiteral("Units up ( 1 to %1 )").arg(MaxRawUnitsUp); }
