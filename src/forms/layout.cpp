/*
 * Turns nested items into Qt layouts and derives from them how space is shared and in which order
 * Tab moves. A container is built after its content and takes over its wish to grow, so growth
 * passes from the innermost widget outwards. The property `holdsBoxes` travels the same way and
 * tells outer containers to treat a plain widget as a box. Once the window has its layout,
 * orderTabsByLayout() walks the finished tree and chains the stops it finds.
 */
#include "forms/layout.h"

#include <QtWidgets>

namespace merkana {

namespace {

constexpr int lineGap = 5;
constexpr int labelGap = 8;

bool grows(const QWidget* widget, Qt::Orientation direction) {
    return widget->sizePolicy().expandingDirections() & direction;
}

/// A container grows in a direction exactly when something in it does.
void growWith(QWidget* container, const Items& items) {
    const auto policy = [&](Qt::Orientation direction, QSizePolicy::Policy otherwise) {
        const bool any = std::ranges::any_of(items, [&](const Item& item) { return grows(item.widget, direction); });
        return any ? QSizePolicy::Expanding : otherwise;
    };
    container->setSizePolicy(policy(Qt::Horizontal, QSizePolicy::Preferred),
                             policy(Qt::Vertical, QSizePolicy::Preferred));
}

QGridLayout* newGrid(QWidget* container, const QMargins& margins) {
    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(margins);
    grid->setHorizontalSpacing(labelGap);
    grid->setVerticalSpacing(lineGap);
    return grid;
}

// A container of boxes counts as a box itself, so it fills its cell and gets the wider gap at any
// depth.
bool isBox(const QWidget* widget) {
    return qobject_cast<const QGroupBox*>(widget) || widget->property("holdsBoxes").toBool();
}

void addCell(QGridLayout* grid, const Item& item, int line, int column) {
    // Labels beside text areas and other scrolling widgets stand at the top instead of in the
    // middle of the height.
    const bool isTall = qobject_cast<QAbstractScrollArea*>(item.widget) || item.widget->findChild<QPlainTextEdit*>();
    if (item.label) {
        item.label->setContentsMargins(0, isTall ? 4 : 0, 0, 0);
        grid->addWidget(item.label, line, column, isTall ? Qt::AlignTop : Qt::Alignment());
    }
    const bool fills = grows(item.widget, Qt::Horizontal) || isBox(item.widget);
    // An item takes two grid columns, one for the label and one for the widget; without a label
    // the widget spans both.
    grid->addWidget(item.widget, line, item.label ? column + 1 : column, 1, item.label ? 1 : 2,
                    fills ? Qt::Alignment() : Qt::AlignLeft);
}

void stack(QWidget* container, const Items& items, const QMargins& margins) {
    QGridLayout* grid = newGrid(container, margins);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const Item& item : items) {
        grid->setRowStretch(line, grows(item.widget, Qt::Vertical));
        addCell(grid, item, line++, 0);
    }
    // Must come before grows(container) is asked below, which reads the policy set here.
    growWith(container, items);
    const bool holdsBoxes = std::ranges::any_of(items, isBox, &Item::widget);
    container->setProperty("holdsBoxes", holdsBoxes);
    if (holdsBoxes)
        grid->setVerticalSpacing(labelGap);
    // Spare height goes into a last box, so that boxes side by side end level, or else below the last line.
    if (!grows(container, Qt::Vertical) && line > 0)
        grid->setRowStretch(isBox(items.back().widget) ? line - 1 : line, 1);
}

void collectTabStops(QWidget* widget, QWidgetList& stops);

void collectTabStops(QLayout* layout, QWidgetList& stops) {
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* widget = layout->itemAt(i)->widget())
            collectTabStops(widget, stops);
        else if (QLayout* inner = layout->itemAt(i)->layout())
            collectTabStops(inner, stops);
    }
}

// The order of the cases matters: a tab widget yields its bar and then its pages, hidden ones
// included; a widget that takes Tab is a stop as a whole and is not searched further; children
// without a layout are taken from left to right.
void collectTabStops(QWidget* widget, QWidgetList& stops) {
    if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
        stops << pages->tabBar();
        for (int i = 0; i < pages->count(); ++i)
            collectTabStops(pages->widget(i), stops);
    } else if (widget->focusPolicy() & Qt::TabFocus) {
        stops << widget;
    } else if (widget->layout()) {
        collectTabStops(widget->layout(), stops);
    } else {
        QWidgetList children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        std::ranges::stable_sort(children, {}, &QWidget::x);
        for (QWidget* child : children)
            collectTabStops(child, stops);
    }
}

} // namespace

Down::Down(const Items& items) : Item(new QWidget) {
    stack(widget, items, {});
}

// The first label becomes the label of the whole row, for the outer container to place; only the
// others go into the row itself.
Across::Across(const Items& items) : Item(new QWidget, items.empty() ? nullptr : items.front().label) {
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins({});
    line->setSpacing(labelGap);
    for (const Item& item : items) {
        if (item.label && item.label != label) {
            item.label->setIndent(4);
            line->addWidget(item.label);
        }
        // A growing widget gets a stretch of at least 1, as 0 would leave it no share beside
        // others.
        line->addWidget(item.widget, grows(item.widget, Qt::Horizontal)
                                         ? qMax(1, item.widget->sizePolicy().horizontalStretch())
                                         : 0);
    }
    growWith(widget, items);
    widget->setProperty("holdsBoxes", std::ranges::any_of(items, isBox, &Item::widget));
}

Group::Group(const QString& title, const Items& items) : Item(new QGroupBox(title.trimmed())) {
    widget->setProperty("untitled", title.isEmpty());
    stack(widget, items, {9, 7, 9, 8});
}

Matrix::Matrix(const std::vector<Items>& lines) : Item(new QWidget) {
    QGridLayout* grid = newGrid(widget, {});
    Items all;
    for (int line = 0; line < std::ssize(lines); ++line) {
        for (int column = 0; column < std::ssize(lines[line]); ++column) {
            const Item& item = all.emplace_back(lines[line][column]);
            // Each column of the matrix is a pair of grid columns: column 1 has its label in 2 and
            // its widget in 3.
            addCell(grid, item, line, 2 * column);
            if (item.label && column > 0)
                item.label->setIndent(4);
            if (grows(item.widget, Qt::Horizontal))
                grid->setColumnStretch(2 * column + 1, 1);
        }
    }
    growWith(widget, all);
}

Stretch::Stretch() : Item(new QWidget) {
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

Pages::Pages(const QString& name, const std::vector<Page>& pages) : Item(new QTabWidget) {
    auto* tabs = static_cast<QTabWidget*>(widget);
    tabs->setObjectName(name);
    tabs->setUsesScrollButtons(false);
    for (const Page& page : pages) {
        auto* sheet = new QWidget;
        sheet->setObjectName(page.name);
        stack(sheet, {page.content}, {0, 10, 0, 0});
        tabs->addTab(sheet, page.caption);
    }
}

QWidgetList orderTabsByLayout(QWidget& window) {
    QWidgetList stops;
    collectTabStops(window.layout(), stops);
    // Each call puts a widget right after its predecessor, so the chain has to be built from the
    // front.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    return stops;
}

} // namespace merkana
