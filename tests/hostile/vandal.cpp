/*
 * Types hostile texts into the text fields and grid cells of the windows a walk comes to, saves,
 * and compares the database with what a card shows. shoot handles one stop: attack fills and
 * saves, and attackHiddenSpots works the switches that bring out further fields. An attack can
 * close the window or change its data, so shoot then ends the walk by throwing Left. Progress is
 * kept in the Rampage, which lets a later walk pass the finished stops and go on with the next
 * text or window.
 */
#include "vandal.h"

#include "forms/card.h"
#include "forms/grid.h"
#include "forms/list.h"
#include "support/fence.h"
#include "support/printers.h"

namespace merkana {

namespace {

/// The buttons that do something with what was typed: search, filter, print, send, accept.
const QStringList actions{"ButHledej", "ButFdip", "ButPouzit",  "ButFilt",
                          "ButFormat", "ButTisk", "ButOdeslat", "ButOK"};

/// The names of the buttons that unlock or show a field.
const QRegularExpression revealing("^(klic|Key|ButInfo)");

QString shownIn(const QWidget& field) {
    const QVariant memo = field.property("plainText");
    return (memo.isValid() ? memo : field.property("text")).toString();
}

/// A field that takes only digits gets more of them than any number holds.
QString suitedTo(const QWidget& field, QString text) {
    const auto* line = qobject_cast<const QLineEdit*>(&field);
    int cursor = 0;
    QString judged = text;
    if (!line || !line->validator() || line->validator()->validate(judged, cursor) != QValidator::Invalid)
        return text;
    // validate may rewrite its argument, so it works on the copy in judged. Thirty nines lose one
    // digit at a time until the validator no longer calls them Invalid: a field for four digits
    // ends up with 9999, and one that takes no nine at all with an empty text.
    for (text = QString(30, '9');
         !text.isEmpty() && line->validator()->validate(judged = text, cursor) == QValidator::Invalid;)
        text.chop(1);
    return text;
}

/// A control on another page counts, one that a rule has hidden does not.
bool isReachable(const QWidget& control) {
    // isHidden tells only of the part itself, so the parents are checked up to the window. A page
    // that is not in front is hidden inside its QStackedWidget, hence the exception.
    for (const QWidget* part = &control; !part->isWindow(); part = part->parentWidget())
        if (part->isHidden() && !qobject_cast<QStackedWidget*>(part->parentWidget()))
            return false;
    return control.isEnabled();
}

// The focus chain is a ring through the window's widgets in tab order, hidden ones included. That
// is how allSpots can name fields that cannot be reached yet.
template <class Kind>
QList<Kind*> controlsOf(QWidget& window) {
    QList<Kind*> controls;
    for (QWidget* next = window.nextInFocusChain(); next != &window; next = next->nextInFocusChain())
        if (auto* control = dynamic_cast<Kind*>(next); control && next->window() == &window)
            controls << control;
    return controls;
}

QList<QWidget*> textFieldsOf(QWidget& window) {
    QList<QWidget*> fields = controlsOf<QWidget>(window);
    fields.removeIf([](const QWidget* field) {
        return !(field->inherits("QLineEdit") || field->inherits("QPlainTextEdit")) ||
               field->property("readOnly").toBool();
    });
    return fields;
}

bool takesText(const Column& column) {
    return column.editing && column.editing->choices.isEmpty() && column.text.field()->type() != FieldType::flag;
}

void choose(QComboBox& list, int entry) {
    list.setCurrentIndex(entry);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so code
    // listening for that signal would not react without this line.
    Q_EMIT list.activated(entry);
}

/// Each way to switch something in the window, which may bring out further fields.
std::vector<std::pair<QWidget*, Action>> switchesOf(QWidget& window) {
    std::vector<std::pair<QWidget*, Action>> switches;
    for (QAbstractButton* button : controlsOf<QAbstractButton>(window))
        if (button->isCheckable() || button->objectName().contains(revealing))
            switches.emplace_back(button, [button] { button->click(); });
    for (QComboBox* list : controlsOf<QComboBox>(window))
        for (int entry = 0; entry < list->count() && !list->isEditable(); ++entry)
            switches.emplace_back(list, [&window, list, entry] {
                // A choice can leave another list filled but without a selection; its first entry
                // is then chosen too, since further fields may depend on it.
                choose(*list, entry);
                for (QComboBox* dependent : controlsOf<QComboBox>(window))
                    if (dependent->currentIndex() < 0 && dependent->count() > 0 && !dependent->isEditable())
                        choose(*dependent, 0);
            });
    return switches;
}

void expectStored(Database& db, const Row& row) {
    const Row stored = db.get(row.table(), row.id());
    for (const AnyField* field : row.table().fields())
        if (field->type() == FieldType::text) {
            EXPECT_EQ(displayText(stored.value(*field)), displayText(row.value(*field))) << qPrintable(field->name());
        }
}

/// The database holds what the card and its grids hold, and that is what its fields show.
void expectReadsBack(Card& card) {
    expectStored(card.db, card.row());
    for (const Grid* grid : controlsOf<Grid>(card))
        if (grid->current() && std::ranges::any_of(grid->columns(), takesText))
            expectStored(card.db, *grid->current());
    for (const QWidget* control : textFieldsOf(card)) {
        // A password field does not have to show what the row holds, so it is left out of the
        // comparison.
        const bool isPassword = control->property("echoMode").toInt() == QLineEdit::Password;
        for (const AnyField* field : card.row().table().fields())
            if (field->name() == control->objectName() && field->type() == FieldType::text && !isPassword) {
                // What is shown is still as typed, so it is normalized before it is compared with
                // the row.
                EXPECT_EQ(displayText(card.row().value(*field)), displayText(normalized(shownIn(*control))))
                    << qPrintable(field->name());
            }
    }
}

} // namespace

const QStringList& hostileTexts() {
    // The third text holds a lone high and a lone low surrogate, a null character and line breaks.
    // The pattern of the fourth has 21 UTF-16 units, so 500 copies make 10,500, cut to 10,000.
    // Rampage::round is an index into this list.
    static const QStringList texts{R"('%"_\[*?;--%1<b>&)", Fence::escape,
                                   QString("😀") + QChar(0xd83d) + "\r\n" + QChar::Null + "ž\n\t😀" + QChar(0xde00),
                                   QString("ž😀 Příliš 'dlouhé' %").repeated(500).left(10'000)};
    return texts;
}

void paste(Driver& driver, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    driver.run([&] {
        QWindow* window = driver.front().windowHandle();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        // Pasting an empty text would leave the selected content in place, so Delete removes it.
        text.isEmpty() ? QTest::keyClick(window, Qt::Key_Delete)
                       : QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    });
}

Vandal::Vandal(Station& station, Rampage& rampage) : Camera(station, station.folder.path()), rampage_(rampage) {}

// stop_ counts the stops this walk has gone by. Once it equals rampage_.stop, the walk has reached
// the first unfinished one and stays there.
bool Vandal::passesBy() {
    if (stop_ == rampage_.stop)
        return false;
    ++stop_;
    return true;
}

void Vandal::shoot(const QString& variant) {
    if (passesBy())
        return;
    window_ = &front();
    name_ = frontName();
    // settle closes only windows that are not in this list.
    openAtStop_ = desk.o_startform.openWindows();
    SCOPED_TRACE(qPrintable(name_ + ' ' + variant));
    const QList<Spot> spots = allSpots();
    for (const Spot& spot : spots)
        rampage_.seen << spot.key;
    // A window whose fields were all tried elsewhere, or that has none, is finished at once, and
    // the walk goes on. Both counters must move together, or the next window would be taken for
    // one already passed.
    if (rampage_.round == 0 && std::ranges::all_of(spots, [this](auto& spot) { return isTried(spot); })) {
        stop_ = ++rampage_.stop;
        return;
    }
    // The round is advanced before the attack, so when a text closes the window, the next walk
    // returns to this stop with the following text and does not repeat the same one.
    while (rampage_.round < hostileTexts().size() && isOpen())
        attack(spots, hostileTexts()[rampage_.round++]);
    if (isOpen())
        attackHiddenSpots();
    if (rampage_.round == hostileTexts().size()) {
        ++rampage_.stop;
        rampage_.round = 0;
    }
    throw Left();
}

void Vandal::attack(const QList<Spot>& spots, const QString& text) {
    SCOPED_TRACE(qPrintable("text " + QString::number(hostileTexts().indexOf(text))));
    fillAndSave(spots, text);
    // A card has saved its text, and a pick-list hands back a row and no text.
    if (!dynamic_cast<Card*>(window_.data()) && !dynamic_cast<PickList*>(window_.data()))
        for (const QString& name : actions)
            pressButton(name);
}

/// What a field or the card refuses is taken back, so that all the rest gets saved.
void Vandal::fillAndSave(const QList<Spot>& spots, const QString& text) {
    QList<Spot> filled;
    QStringList former;
    for (const Spot& spot : spots) {
        const QWidget* editor = enter(spot);
        if (!editor)
            continue;
        const QString before = shownIn(*editor);
        if (pasteAndLeave(spot, suitedTo(*editor, text))) {
            filled << spot;
            former << before;
        } else {
            takeBack(spot, before);
        }
    }
    qsizetype takenBack = 0;
    // While the card refuses, one more field gets its former text back, from the first onwards. If
    // it still refuses with all of them restored, the texts were not the cause and this round is
    // given up.
    for (; !save(); ++takenBack) {
        if (takenBack == filled.size())
            return;
        takeBack(filled[takenBack], former[takenBack]);
    }
    if (takenBack < filled.size())
        rampage_.cardsSaved << name_;
    // With five fields filled and the save succeeding after the third was taken back, the first
    // two are tried again. The list gets shorter with each call, so the recursion ends.
    if (takenBack > 1) // the last one was in the way, the others perhaps not
        fillAndSave(filled.first(takenBack - 1), text);
}

void Vandal::attackHiddenSpots() {
    for (const auto& [control, flip] : switchesOf(*window_)) {
        // Asked anew for each switch, because the attacks under the previous one have marked their
        // spots as tried. A closed window gives no spots and ends the search.
        QList<Spot> spots = isOpen() ? allSpots() : QList<Spot>();
        spots.removeIf([this](const Spot& spot) { return isTried(spot); });
        if (spots.isEmpty())
            return;
        if (!isReachable(*control))
            continue;
        focus(*control);
        settle();
        // Set only now, because settle clears the answers that are left over.
        desktop.answers = {Answer::yes};
        run(flip);
        settle();
        spots.removeIf([this](const Spot& spot) { return !enter(spot); });
        for (const QString& text : spots.isEmpty() ? QStringList() : hostileTexts())
            attack(spots, text);
    }
}

/// The box that then takes the text; null when the window does not let him in.
const QWidget* Vandal::enter(const Spot& spot) {
    if (!isOpen() || !isReachable(*spot.control))
        return nullptr;
    auto* grid = dynamic_cast<Grid*>(spot.control);
    // A cell needs a row to stand in, so an empty grid first gets one through the first of these
    // buttons that can be pressed.
    if (grid && !grid->current())
        pressButton("ButPlus") || pressButton("ButNova") || pressButton("ButFdip");
    focus(*spot.control);
    // Leaving the previous field can raise a message or close the window, so the result of settle
    // is no objection to this spot, but the focus has to be checked afterwards.
    if (settle(); !isOpen() || !spot.control->hasFocus())
        return nullptr;
    if (!grid)
        return spot.control;
    run([&] { grid->focusColumn(spot.column); });
    // F2 opens the cell's editor; a cell that opens none gives null.
    press(Qt::Key_F2);
    return grid->indexWidget(grid->currentIndex());
}

/// False when the window objects.
bool Vandal::pasteAndLeave(const Spot& spot, const QString& text) {
    SCOPED_TRACE(qPrintable(spot.key));
    rampage_.tried << spot.key;
    paste(*this, text);
    // Tab leaves the field, which makes the window judge the text; what it says about it is
    // gathered by settle.
    press(Qt::Key_Tab);
    return settle();
}

void Vandal::takeBack(const Spot& spot, const QString& former) {
    if (enter(spot))
        pasteAndLeave(spot, former);
    if (former.isEmpty() && dynamic_cast<Grid*>(spot.control))
        pressButton("ButFdio"); // a post card refuses an empty attachment
}

/// False when the window is a card that has refused.
bool Vandal::save() {
    // Emptied first, so that the exclamation looked for below can only come from this save.
    desktop.shown.clear();
    pressButton("ButUlozit");
    auto* card = isOpen() ? dynamic_cast<Card*>(window_.data()) : nullptr;
    if (!card)
        return true;
    rampage_.cardsSeen << name_;
    if (card->row().isChanged() || std::ranges::count(desktop.shown, Icon::exclamation, &Message::icon))
        return false;
    expectReadsBack(*card);
    return true;
}

bool Vandal::pressButton(const QString& name) {
    auto* button = isOpen() ? window_->findChild<QAbstractButton*>(name) : nullptr;
    if (!button || !isReachable(*button))
        return false;
    SCOPED_TRACE(qPrintable(name));
    // Enough for two questions in a row; settle drops the answers that were not asked for.
    desktop.answers = {Answer::yes, Answer::yes};
    click(name);
    settle();
    return true;
}

/// Closes whatever has opened over the window. True when nothing has, and nothing was said.
bool Vandal::settle() {
    bool quiet = true;
    // Works from the newest window down, asking for the list anew each time, since closing one
    // window can close or open others. It stops at the first that was already open when the stop
    // began.
    for (auto open = desk.o_startform.openWindows(); !open.empty() && !std::ranges::count(openAtStop_, open.back());
         open = desk.o_startform.openWindows()) {
        run([&] { open.back()->dismiss(); });
        quiet = false;
    }
    if (isOpen() && QApplication::activeWindow() != window_)
        run([this] { window_->activateWindow(); });
    desktop.answers.clear();
    const QStringList said = desktop.takeTexts();
    EXPECT_THAT(said.filter(QRegularExpression("^error")), testing::IsEmpty());
    return quiet && said.isEmpty();
}

// The keys join the window's and the field's names, so a field met again in another window of the
// same name counts as tried.
QList<Vandal::Spot> Vandal::allSpots() const {
    QList<Spot> spots;
    for (Grid* grid : controlsOf<Grid>(*window_))
        for (int column = 0; column < std::ssize(grid->columns()); ++column)
            if (const Column& cell = grid->columns()[column]; takesText(cell))
                spots << Spot{name_ + '.' + cell.text.field()->name(), grid, column};
    for (QWidget* field : textFieldsOf(*window_)) // the line of a code box bears no name of its own
        spots << Spot{name_ + '.' + (field->objectName().isEmpty() ? field->parent() : field)->objectName(), field};
    return spots;
}

} // namespace merkana
