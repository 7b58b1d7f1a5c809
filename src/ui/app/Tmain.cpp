#include "Tmain.h"

#include "data/TDM.h"

#include <QLabel>

namespace kumiai {

Tmain::Tmain(TDM& dm, QWidget* parent) : QMainWindow(parent), dm_(dm)
{
    setWindowTitle(QStringLiteral("kumiai 労働組合会計"));
    setMinimumSize(1024, 768);
    auto* label = new QLabel(QStringLiteral("データパス名【%1】").arg(dm_.state().DataPath), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
}

} // namespace kumiai
