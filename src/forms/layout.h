#pragma once

#include "forms/control.h"

#include <vector>

// A layout is a nested expression that reads like the page:
//
//     layout(Down{Group{"Adresa", {field("Ulice", bbb_uli), Across{field("Psč", bbb_psc), field("Obec", bbb_obec)}}},
//                 memo("Poznámka", bbb_pozn)});
//
// Tab goes through the controls in the order in which they are written.

namespace merkana {

/// A widget with its label, if it has one.
struct Item {
    Item(Control& control) : widget(control.widget()), label(control.label()) {}
    Item(QWidget* widget, QLabel* label = nullptr) : widget(widget), label(label) {}

    QWidget* widget;
    QLabel* label;
};

using Items = std::vector<Item>;

/// One item below the other, with the labels in a column of their own.
struct Down : Item {
    Down(std::initializer_list<Item> items) : Down(Items(items)) {}
    explicit Down(const Items& items);
};

/// Items side by side. Inside Down, the label of the first joins the column of labels.
struct Across : Item {
    Across(std::initializer_list<Item> items) : Across(Items(items)) {}
    explicit Across(const Items& items);
};

/// Down, in a titled box.
struct Group : Item {
    Group(const QString& title, const Items& items);
};

/// Lines of items whose columns are aligned, labels and all.
struct Matrix : Item {
    Matrix(std::initializer_list<Items> lines) : Matrix(std::vector<Items>(lines)) {}
    explicit Matrix(const std::vector<Items>& lines);
};

/// Empty room that takes up what is left.
struct Stretch : Item {
    Stretch();
};

struct Page {
    QString name;
    QString caption;
    Item content;
};

struct Pages : Item {
    Pages(const QString& name, const std::vector<Page>& pages);
};

/// Makes Tab follow the layout of the window, and returns the widgets that it visits.
QWidgetList orderTabsByLayout(QWidget& window);

} // namespace merkana
