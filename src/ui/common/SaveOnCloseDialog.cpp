/*
 * Every way of closing the dialog funnels through done(), which closes only after save() reports
 * success.
 */
#include "ui/common/SaveOnCloseDialog.h"

namespace kumiai::ui {

void SaveOnCloseDialog::done(int result)
{
    if (save())
        QDialog::done(result);
}

} // namespace kumiai::ui
