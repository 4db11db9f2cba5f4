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
    for (text = QString(30, '9');
         !text.isEmpty() && line->validator()->validate(judged = text, cursor) == QValidator::Invalid;)
        text.chop(1);
    return text;
}

/// A control on another page counts, one that a rule has hidden does not.
bool isReachable(const QWidget& control) {
    for (const QWidget* part = &control; !part->isWindow(); part = part->parentWidget())
        if (part->isHidden() && !qobject_cast<QStackedWidget*>(part->parentWidget()))
            return false;
    return control.isEnabled();
}

template <class Kind>
QList<Kind*> controlsOf(QWidget& window) {
    QList<Kind*> controls;
    for (QWidget* next = window.nextInFocusChain(); next != &window; next = next->nextInFocusChain())
        if (auto* control = dynamic_cast<Kind*>(next); control && next->window() == &window)
            controls << control;
    return controls;
}

/// Each way to switch something in the window, which may bring out further fields.
std::vector<std::pair<QWidget*, Action>> switchesOf(QWidget& window) {
    std::vector<std::pair<QWidget*, Action>> switches;
    for (QAbstractButton* button : controlsOf<QAbstractButton>(window))
        if (button->isCheckable() || button->objectName().startsWith("klic"))
            switches.emplace_back(button, [button] { button->click(); });
    for (QComboBox* list : controlsOf<QComboBox>(window))
        for (int entry = 0; entry < qMin(list->count(), 8); ++entry)
            switches.emplace_back(list, [list, entry] {
                list->setCurrentIndex(entry);
                Q_EMIT list->activated(entry);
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
void expectReadsBack(Card& card, const QList<QWidget*>& fields) {
    expectStored(card.db, card.row());
    for (const Grid* grid : controlsOf<Grid>(card))
        if (grid->current() && std::ranges::any_of(grid->columns(), [](auto& column) { return !!column.editing; }))
            expectStored(card.db, *grid->current());
    for (const QWidget* control : fields) {
        const bool isPassword = control->property("echoMode").toInt() == QLineEdit::Password;
        for (const AnyField* field : card.row().table().fields())
            if (field->name() == control->objectName() && field->type() == FieldType::text && !isPassword) {
                EXPECT_EQ(displayText(card.row().value(*field)), displayText(normalized(shownIn(*control))))
                    << qPrintable(field->name());
            }
    }
}

} // namespace

const QStringList& hostileTexts() {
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
        text.isEmpty() ? QTest::keyClick(window, Qt::Key_Delete)
                       : QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    });
}

Vandal::Vandal(Station& station, Rampage& rampage) : Camera(station, station.folder.path()), rampage_(rampage) {}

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
    openAtStop_ = desk.o_startform.openWindows();
    SCOPED_TRACE(qPrintable(name_ + ' ' + variant));
    QElapsedTimer dbg;
    dbg.start(); // DBG
    for (const QWidget* field : textFields())
        rampage_.seen << keyOf(*field);

    // Another look at the same window gets one round, unless it has new fields.
    const bool isNew = !untriedFields().isEmpty() || !window_->findChildren<QTableView*>().isEmpty();
    if (rampage_.round == 0 && !isNew)
        rampage_.round = int(hostileTexts().size()) - 2;
    while (rampage_.round < hostileTexts().size() && isOpen())
        attack(textFields(), hostileTexts()[rampage_.round++]);
    if (isOpen())
        attackHiddenFields();
    std::cerr << "DBG " << qPrintable(name_) << ' ' << dbg.elapsed() << "ms\n"; // DBG
    if (isOpen() || rampage_.round == hostileTexts().size()) {
        ++rampage_.stop;
        rampage_.round = 0;
    }
    throw Left();
}

/// What a field or the card refuses is taken back, so that the rest gets saved.
void Vandal::attack(const QList<QWidget*>& fields, const QString& text) {
    SCOPED_TRACE(qPrintable("text " + QString::number(hostileTexts().indexOf(text))));
    std::deque<std::pair<QWidget*, QString>> accepted;
    for (QWidget* field : fields) {
        if (!isOpen() || !isReachable(*field))
            continue;
        const QString former = shownIn(*field);
        if (enter(*field, suitedTo(*field, text)))
            accepted.emplace_back(field, former);
        else if (isOpen())
            enter(*field, former);
    }
    for (Grid* grid : isOpen() ? controlsOf<Grid>(*window_) : QList<Grid*>())
        attackCells(*grid, text);
    for (; isOpen() && !save() && !accepted.empty(); accepted.pop_front())
        enter(*accepted.front().first, accepted.front().second);
    act();
}

void Vandal::attackHiddenFields() {
    const auto isTried = [this](const QWidget* field) { return rampage_.tried.contains(keyOf(*field)); };
    for (const auto& [control, flip] : switchesOf(*window_)) {
        if (!isOpen() || std::ranges::all_of(textFields(), isTried))
            return;
        if (!isReachable(*control))
            continue;
        desktop.answers = {Answer::yes};
        run(flip);
        settle();
        const QList<QWidget*> fields = isOpen() ? untriedFields() : QList<QWidget*>();
        for (const QString& text : fields.isEmpty() ? QStringList() : hostileTexts())
            attack(fields, text);
    }
}

/// Pastes and leaves the field. False when the window objects.
bool Vandal::enter(QWidget& field, const QString& text) {
    SCOPED_TRACE(qPrintable(keyOf(field)));
    focus(field);
    settle();
    if (!isOpen() || !field.hasFocus())
        return false;
    rampage_.tried << keyOf(field);
    paste(*this, text);
    press(Qt::Key_Tab);
    return settle() && (!field.hasFocus() || textFields().size() == 1);
}

void Vandal::attackCells(Grid& grid, const QString& text) {
    for (int column = 0; isOpen() && column < std::ssize(grid.columns()); ++column) {
        const Column& cell = grid.columns()[column];
        if (!cell.editing || !cell.editing->choices.isEmpty() || cell.text.field()->type() == FieldType::flag)
            continue;
        const QString key = name_ + '.' + cell.text.field()->name();
        rampage_.seen << key;
        if (!grid.current())
            pressButton("ButPlus") || pressButton("ButNova");
        focus(grid);
        run([&] { grid.focusColumn(column); });
        press(Qt::Key_F2);
        if (settle(); !grid.indexWidget(grid.currentIndex()))
            continue;
        rampage_.tried << key;
        paste(*this, text);
        press(Qt::Key_Return);
        settle();
    }
}

/// False when the window is a card that has refused.
bool Vandal::save() {
    pressButton("ButUlozit");
    auto* card = isOpen() ? dynamic_cast<Card*>(window_.data()) : nullptr;
    if (!card)
        return true;
    rampage_.cardsSeen << name_;
    if (card->row().isChanged())
        return false;
    rampage_.cardsSaved << name_;
    expectReadsBack(*card, textFields());
    return true;
}

void Vandal::act() {
    for (const QString& name : actions)
        if (name != "ButOK" || !dynamic_cast<PickList*>(window_.data())) // which hands back a row, and no text
            pressButton(name);
}

bool Vandal::pressButton(const QString& name) {
    auto* button = isOpen() ? window_->findChild<QAbstractButton*>(name) : nullptr;
    if (!button || !isReachable(*button))
        return false;
    SCOPED_TRACE(qPrintable(name));
    desktop.answers = {Answer::yes, Answer::yes};
    click(name);
    settle();
    return true;
}

/// Closes whatever has opened over the window. True when nothing has, and nothing was said.
bool Vandal::settle() {
    bool quiet = true;
    for (auto open = desk.o_startform.openWindows(); !open.empty() && !std::ranges::count(openAtStop_, open.back());
         open = desk.o_startform.openWindows()) {
        run([&] { open.back()->dismiss(); });
        quiet = false;
    }
    if (isOpen() && QApplication::activeWindow() != window_)
        run([this] { window_->activateWindow(); });
    desktop.answers.clear();
    const QStringList said = desktop.takeTexts();
    if (qEnvironmentVariableIsSet("DBG"))
        for (auto& t : said)
            std::cerr << "  said " << qPrintable(name_ + ": " + t.left(150)) << '\n'; // DBG
    EXPECT_THAT(said.filter(QRegularExpression("^error")), testing::IsEmpty());
    return quiet && said.isEmpty();
}

QList<QWidget*> Vandal::textFields() const {
    QList<QWidget*> fields = controlsOf<QWidget>(*window_);
    fields.removeIf([](const QWidget* field) {
        return !(field->inherits("QLineEdit") || field->inherits("QPlainTextEdit")) ||
               field->property("readOnly").toBool();
    });
    return fields;
}

QList<QWidget*> Vandal::untriedFields() const {
    QList<QWidget*> fields = textFields();
    fields.removeIf([this](QWidget* field) { return !isReachable(*field) || rampage_.tried.contains(keyOf(*field)); });
    return fields;
}

/// The line of a code box bears no name of its own.
QString Vandal::keyOf(const QWidget& field) const {
    return name_ + '.' + (field.objectName().isEmpty() ? field.parent() : &field)->objectName();
}

} // namespace merkana
