#pragma once

#include <QDialog>

class QLineEdit;

namespace kumiai {

namespace master {
class ChartDatabase;
}

// "科目ｺｰﾄﾞﾘﾅﾝﾊﾞﾘﾝｸﾞ": gives the accounts of a code range new codes 10
// apart, with everything that names them. Accepted when codes changed.
class Tkamoku_Renumber : public QDialog {
    Q_OBJECT
public:
    Tkamoku_Renumber(master::ChartDatabase& chart, QWidget* parent = nullptr);

private:
    void renumber();

    master::ChartDatabase& chart_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* newStart_;
};

} // namespace kumiai
