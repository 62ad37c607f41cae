#pragma once
// The way out through OK that the dialogs with OK, Apply and Cancel share.
#include <QString>
#include <functional>

class QDialog;

// With nothing pending the dialog just closes. Otherwise question is asked
// with Yes, No and Cancel: Yes runs apply and then closes; No closes and then
// runs drop; Cancel closes and leaves the changes as they stand for the caller.
void CloseThroughOk(QDialog& dialog, bool pending, const QString& question,
                    const std::function<void()>& apply, const std::function<void()>& drop);
