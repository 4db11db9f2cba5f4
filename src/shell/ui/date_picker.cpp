/*
 * Shows a month as a sheet of days and puts the chosen date into station.mer_datum. One MonthSheet
 * holds the shown month and the selected cell; the view paints it and moves the selection by keys
 * and mouse, while the drop-downs read and change it through bindings. A move in the view
 * refreshes the window, and a choice in a drop-down repaints the view. Only OK writes the date, so
 * the station keeps its earlier one after Storno or Escape.
 */
#include "base/dates.h"
#include "forms/catalogue/shell.h"
#include "forms/window.h"
#include "shell/month_sheet.h"
#include "shell/ui/windows.h"

#include <QKeyEvent>
#include <QPainter>

namespace merkana::shell {

namespace {

constexpr QColor kal_cold{179, 0, 0};     // today
constexpr QColor kal_colm{0, 92, 185};    // the shown month
constexpr QColor kal_colj{151, 149, 142}; // the months beside it
constexpr QColor kal_cola{255, 255, 255}; // the selected day
constexpr QSize cellSize{40, 30};

/// The sheet, with the days' names above it and the weeks' numbers at its left.
class SheetView : public QWidget {
public:
    SheetView(MonthSheet& sheet, QDate today, Action onMoved)
        : sheet_(sheet), today_(today), onMoved_(std::move(onMoved)) {
        setObjectName("days");
        setFocusPolicy(Qt::StrongFocus);
        // Eight columns and seven rows, as the week numbers and the day names take one each: 320
        // by 210 pixels.
        setFixedSize(8 * cellSize.width(), 7 * cellSize.height());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        for (int column = 0; const char* name : {"po", "út", "st", "čt", "pá", "so", "ne"})
            painter.drawText(boxOf(-1, column++), Qt::AlignCenter, name);
        for (int row = 0; row < 6; ++row)
            painter.drawText(boxOf(row, -1), Qt::AlignCenter, QString("%1.").arg(sheet_.weekOf(row), 2));
        for (int cell = 0; cell < MonthSheet::cells; ++cell)
            paintDay(painter, cell);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QDate first(sheet_.year(), sheet_.month(), 1);
        // The targets are passed on unclamped, for example 3 - 7 = -4 for Up from cell 3;
        // MonthSheet::select decides what a number outside the sheet means.
        switch (event->key()) {
        case Qt::Key_Up: return select(sheet_.selected() - 7);
        case Qt::Key_Down: return select(sheet_.selected() + 7);
        case Qt::Key_Left: return select(sheet_.selected() - 1);
        case Qt::Key_Right: return select(sheet_.selected() + 1);
        case Qt::Key_Home: return select(sheet_.cellOf(first));
        case Qt::Key_End: return select(sheet_.cellOf(lastOfMonth(first)));
        case Qt::Key_PageUp: return select(0);
        case Qt::Key_PageDown: return select(MonthSheet::cells - 1);
        default: QWidget::keyPressEvent(event);
        }
    }

    // Tests the same boxes that are painted, so a press among the day names or week numbers
    // selects nothing.
    void mousePressEvent(QMouseEvent* event) override {
        for (int cell = 0; cell < MonthSheet::cells; ++cell)
            if (boxOf(cell / 7, cell % 7).contains(event->position()))
                select(cell);
    }

private:
    // Row -1 holds the day names and column -1 the week numbers, hence the added one: cell 0
    // starts at (40, 30), the first week number at (0, 30).
    static QRectF boxOf(int row, int column) {
        return {QPointF((column + 1) * cellSize.width(), (row + 1) * cellSize.height()), cellSize};
    }

    void paintDay(QPainter& painter, int cell) const {
        const QDate date = sheet_.dateOf(cell);
        const bool inMonth = date.month() == sheet_.month();
        // Today is marked only while its own month is shown; beside another month it is grey like
        // its neighbours.
        const bool isToday = inMonth && date == today_;
        const bool isSelected = cell == sheet_.selected();
        const QColor ink = isToday ? kal_cold : inMonth ? kal_colm : kal_colj;
        // Leaves 3 pixels between neighbouring days, 1.5 from each.
        const QRectF box = boxOf(cell / 7, cell % 7).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(isToday ? QPen(kal_colm) : Qt::NoPen);
        painter.setBrush(isSelected ? ink : Qt::white);
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(isSelected ? kal_cola : ink);
        painter.drawText(box, Qt::AlignCenter, QString::number(date.day()));
    }

    void select(int cell) {
        // The sheet moves first, since both the repaint and the owner's refresh read it.
        sheet_.select(cell);
        update();
        onMoved_();
    }

    MonthSheet& sheet_;
    QDate today_;
    Action onMoved_;
};

class DatePicker : public Window {
public:
    // An invalid date opens the sheet at today.
    DatePicker(Desk& desk, QDate date)
        : Window(desk, {.caption = " K a l e n d á ř",
                        .help = "kalendář",
                        .modal = false,
                        .closeBox = desk.station.config.bbcrychle}),
          sheet_(date.isValid() ? date : station.today(), station.today()) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
        Choices months;
        // The size is read before the name is added, so the first month gets 1, as QDate counts
        // them.
        for (const QString& name : kal_mes())
            months.push_back({int(months.size()) + 1, name});
        Choices years;
        for (int year = sheet_.firstYear(); year <= sheet_.lastYear(); ++year)
            years.push_back({year});
        const Binding month{"kal_cmes", 0, [this] { return sheet_.month(); },
                            [this](const Value& chosen) { showMonth(sheet_.year(), std::get<int>(chosen)); }};
        const Binding year{"kal_crok", 0, [this] { return sheet_.year(); },
                           [this](const Value& chosen) { showMonth(std::get<int>(chosen), sheet_.month()); }};
        layout(Down{Across{dropDown("", month, months), dropDown("", year, years), Stretch(),
                           note("dnes je " + shortDate(station.today())).role("hint")},
                    view_});
        addExits({button("ButOK", "&OK", [this] { take(); }).role("primary"),
                  button("ButStorno", "&Storno", [this] { dismiss(); })});
        // Buttons without focus leave it in the sheet, so the arrow keys still move the day after
        // a click. They are looked up by name, so this has to follow addExits.
        for (const char* name : {"ButOK", "ButStorno"})
            findChild<QWidget*>(name)->setFocusPolicy(Qt::NoFocus);
        onKey(Qt::Key_Escape, [this] { dismiss(); });
        view_->setFocus();
    }

private:
    void showMonth(int year, int month) {
        sheet_.showMonth(year, month);
        view_->update();
    }

    void take() {
        station.mer_datum = sheet_.dateOf(sheet_.selected());
        dismiss();
    }

    // Must stand before view_, whose initialiser takes a reference to it.
    MonthSheet sheet_;
    SheetView* view_ = new SheetView(sheet_, station.today(), [this] { refresh(); });
};

} // namespace

void addDatePicker(StartForm& forms) {
    forms.add<DatePicker>(form::kalendar);
}

} // namespace merkana::shell
