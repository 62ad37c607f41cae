#pragma once
// The "Finish" menu a colour's context menu carries: one checkable item per
// bead finish, the colour's own checked.
#include "model/BeadFinish.h"

#include <QMenu>
#include <functional>

// A menu (owned by parent) whose items are named Finish<Name> ("FinishOpaque",
// "FinishSilverlined"); choosing one calls chosen with its finish.
QMenu* MakeFinishMenu(QWidget* parent, EBeadFinish current, std::function<void(EBeadFinish)> chosen);
