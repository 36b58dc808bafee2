// OxFilterNavigationBar: the host's filter bar with its recent filters and paging part.

#include "oxfilternavigationbar.h"

#include "oxstyle.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringListModel>
#include <QToolButton>

namespace {

// Recent filters by relative filter path, most recent first.
QHash<QString, QStringList>& sharedRecentFilters()
{
    // Built on the first call and kept until the program ends, so a list outlives the bar that
    // filled it. The reference lets callers store into the hash; a path not stored yet reads as an
    // empty list through value().
    static QHash<QString, QStringList> filters;
    return filters;
}

} // namespace

// The bar's widgets and state. The paging rule is 1 <= page <= numPages; after construction only
// setNumPages() and setCurrentPage() write these two, and both clamp.
struct OxFilterNavigationBar::Private
{
    QHBoxLayout* layout = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* pageLabel = nullptr;
    QToolButton* prevBtn = nullptr;
    QToolButton* nextBtn = nullptr;
    QComboBox* pageSize = nullptr;
    QToolButton* viewBtn = nullptr;
    QCompleter* completer = nullptr;      // Owned through parenting.
    QStringListModel* recent = nullptr;   // Owned through parenting.
    // Starts true because the constructor installs the completer; setAutoCompleteActive() keeps
    // the two in step.
    bool autoComplete = true;
    // Serves both as the key into the shared recent filters and as the source text of the
    // translated placeholder.
    QString relativePath;
    QString help;
    QString error;
    int numPages = 1;
    int page = 1;
};

// Adds the widgets in layout order; only the edit has a stretch factor, so it takes the spare
// width. All widgets must exist before the three calls at the end, which dereference them without
// a check.
OxFilterNavigationBar::OxFilterNavigationBar(QWidget* parent)
    : QWidget(parent), d(new Private)
{
    d->layout = new QHBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);

    d->edit = new QLineEdit(this);
    d->edit->setObjectName(QStringLiteral("FilterNavigationBarFilterEdit"));
    d->edit->setClearButtonEnabled(true);
    // Lets eventFilter() see Escape before the line edit does.
    d->edit->installEventFilter(this);
    d->layout->addWidget(d->edit, 1);

    d->pageLabel = new QLabel(this);
    d->pageLabel->setObjectName(QStringLiteral("FilterNavigationBarPageLbl"));
    d->layout->addWidget(d->pageLabel);

    d->prevBtn = new QToolButton(this);
    d->prevBtn->setObjectName(QStringLiteral("FilterNavigationBarPrevBtn"));
    d->prevBtn->setAutoRaise(true);
    d->nextBtn = new QToolButton(this);
    d->nextBtn->setObjectName(QStringLiteral("FilterNavigationBarNextBtn"));
    d->nextBtn->setAutoRaise(true);
    d->layout->addWidget(d->prevBtn);
    d->layout->addWidget(d->nextBtn);

    d->pageSize = new QComboBox(this);
    d->pageSize->setObjectName(QStringLiteral("FilterNavigationBarPageSizeCmb"));
    // Each number is also stored as item data, which getPageSize() and setPageSize() work with;
    // the visible text is not parsed.
    for (int size : {25, 50, 100, 250})
        d->pageSize->addItem(QString::number(size), size);
    d->pageSize->addItem(QString(), 0);  // "All", text set by retranslate()
    // The last entry carries 0, so getPageSize() returns 0 until a size is chosen.
    d->pageSize->setCurrentIndex(d->pageSize->count() - 1);
    d->layout->addWidget(d->pageSize);

    d->viewBtn = new QToolButton(this);
    d->viewBtn->setObjectName(QStringLiteral("FilterNavigationBarViewBtn"));
    d->viewBtn->setCheckable(true);
    d->viewBtn->setAutoRaise(true);
    d->layout->addWidget(d->viewBtn);

    d->recent = new QStringListModel(this);
    // The parent is the bar and not the edit: QLineEdit deletes a completer it is the parent of
    // when that one is replaced, and setAutoCompleteActive() has to be able to put this one back.
    d->completer = new QCompleter(d->recent, this);
    d->completer->setCaseSensitivity(Qt::CaseInsensitive);
    d->completer->setCompletionMode(QCompleter::PopupCompletion);
    d->edit->setCompleter(d->completer);

    connect(d->edit, &QLineEdit::textChanged, this, &OxFilterNavigationBar::textChanged);
    // This comes with Enter or loss of focus, so a filter is remembered once the user is done and
    // not at each keystroke.
    connect(d->edit, &QLineEdit::editingFinished, this,
            [this] { addRecentFilter(d->edit->text()); });
    connect(d->prevBtn, &QToolButton::clicked, this, &OxFilterNavigationBar::previousPage);
    connect(d->nextBtn, &QToolButton::clicked, this, &OxFilterNavigationBar::nextPage);
    connect(d->pageSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { emit pageSizeChanged(getPageSize()); });
    // Fires for clicks and for setViewMode() alike, on a real change only. The same icon choice
    // stands in applyStyleMetrics(); change both together.
    connect(d->viewBtn, &QToolButton::toggled, this, [this](bool on) {
        d->viewBtn->setIcon(style()->standardIcon(on ? QStyle::SP_FileDialogContentsView
                                                     : QStyle::SP_FileDialogListView));
        emit viewModeChanged(on ? IconView : ListView);
    });

    retranslate();
    applyStyleMetrics();
    updatePaging();
}

OxFilterNavigationBar::~OxFilterNavigationBar()
{
    // Hiding the bar later in destruction takes the focus from the line edit, which
    // would report a finished edit to a private record that is gone.
    disconnect(d->edit, nullptr, this, nullptr);
    delete d;
}

QLineEdit* OxFilterNavigationBar::lineEdit() const
{
    return d->edit;
}

QStringList OxFilterNavigationBar::getRecentFilters() const
{
    return d->recent->stringList();
}

QString OxFilterNavigationBar::getFilterText() const
{
    return d->edit->text();
}

void OxFilterNavigationBar::setFilterText(const QString& text)
{
    d->edit->setText(text);
}

void OxFilterNavigationBar::clearFilter()
{
    d->edit->clear();
}

QString OxFilterNavigationBar::getRelativeFilterPath() const
{
    return d->relativePath;
}

// A non-empty path replaces the recent list by the one stored under it, or by an empty list if
// there is none. An empty path leaves the current list in place, and later entries then stay in
// this bar. The placeholder follows in both cases.
void OxFilterNavigationBar::setRelativeFilterPath(const QString& path)
{
    if (path == d->relativePath)
        return;
    d->relativePath = path;
    if (!path.isEmpty())
        d->recent->setStringList(sharedRecentFilters().value(path));
    retranslate();
}

bool OxFilterNavigationBar::isAutoCompleteActive() const
{
    return d->autoComplete;
}

// Only attaches or detaches the completer. Confirmed filters are still collected while it is off,
// so they are on offer when it comes back.
void OxFilterNavigationBar::setAutoCompleteActive(bool active)
{
    d->autoComplete = active;
    d->edit->setCompleter(active ? d->completer : nullptr);
}

// Puts the trimmed text in front: adding b to [a, b, c] gives [b, a, c]. Blank text is ignored.
// The comparison is case-sensitive, so "Foo" and "foo" are two entries.
void OxFilterNavigationBar::addRecentFilter(const QString& filter)
{
    const QString text = filter.trimmed();
    if (text.isEmpty())
        return;
    QStringList list = d->recent->stringList();
    list.removeAll(text);
    list.prepend(text);
    // With 20 entries stored, a new one makes 21 and the oldest drops out. A repeated one was
    // removed first, so it pushes nothing out.
    while (list.size() > MaxRecentFilters)
        list.removeLast();
    d->recent->setStringList(list);
    if (!d->relativePath.isEmpty())
        sharedRecentFilters().insert(d->relativePath, list);
}

void OxFilterNavigationBar::setPageLabelVisible(bool visible)
{
    d->pageLabel->setVisible(visible);
}

void OxFilterNavigationBar::setPageNavigationVisible(bool visible)
{
    d->prevBtn->setVisible(visible);
    d->nextBtn->setVisible(visible);
}

void OxFilterNavigationBar::setPageSizeVisible(bool visible)
{
    d->pageSize->setVisible(visible);
}

void OxFilterNavigationBar::setPageViewVisible(bool visible)
{
    d->viewBtn->setVisible(visible);
}

int OxFilterNavigationBar::getNumPages() const
{
    return d->numPages;
}

// A count below 1 becomes 1, so an empty result still reads "Page 1 of 1".
void OxFilterNavigationBar::setNumPages(int pages)
{
    d->numPages = qMax(1, pages);
    // The new count must be stored by now, since setCurrentPage() clamps against it. On page 7 of
    // 10, a count of 4 moves to page 4 and emits pageChanged(4). On page 3 nothing is emitted, and
    // the call below still updates the label and buttons.
    if (d->page > d->numPages)
        setCurrentPage(d->numPages);
    updatePaging();
}

int OxFilterNavigationBar::getCurrentPage() const
{
    return d->page;
}

void OxFilterNavigationBar::setCurrentPage(int page)
{
    page = qBound(1, page, d->numPages);
    // A request that lands on the current page ends here without a signal. So previousPage() on
    // page 1 asks for 0, is clamped to 1 and does nothing, and a listener that sets the same page
    // again causes no loop.
    if (page == d->page)
        return;
    d->page = page;
    // Comes before the signal, so that a listener finds the label and buttons in their new state.
    updatePaging();
    emit pageChanged(page);
}

void OxFilterNavigationBar::previousPage()
{
    setCurrentPage(d->page - 1);
}

void OxFilterNavigationBar::nextPage()
{
    setCurrentPage(d->page + 1);
}

int OxFilterNavigationBar::getPageSize() const
{
    return d->pageSize->currentData().toInt();
}

void OxFilterNavigationBar::setPageSize(int size)
{
    // A negative size becomes 0 and finds "All", so a size that is not found is at least 1. For
    // example, 75 among 25, 50, 100, 250 and "All" goes in at index 2, between 50 and 100.
    int index = d->pageSize->findData(qMax(0, size));
    if (index < 0) {
        // An unusual size gets its own entry, kept in ascending order before "All".
        int at = 0;
        // The last entry is left out of the search: its 0 is below every missing size, and the
        // loop would run past it.
        while (at < d->pageSize->count() - 1 && d->pageSize->itemData(at).toInt() < size)
            ++at;
        d->pageSize->insertItem(at, QString::number(size), size);
        index = at;
    }
    d->pageSize->setCurrentIndex(index);
}

int OxFilterNavigationBar::getViewMode() const
{
    return d->viewBtn->isChecked() ? IconView : ListView;
}

// Every value other than IconView means the list. Setting the mode already shown emits nothing.
void OxFilterNavigationBar::setViewMode(int mode)
{
    d->viewBtn->setChecked(mode == IconView);
}

void OxFilterNavigationBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyleMetrics();
    else if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Escape clears a field that holds text and is swallowed; clear() then leads to filterCleared()
// through textChanged(). On an empty field the key passes on, so a surrounding dialog can still
// react to it.
bool OxFilterNavigationBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->edit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !d->edit->text().isEmpty()) {
        d->edit->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OxFilterNavigationBar::textChanged(const QString& text)
{
    if (text.isEmpty())
        emit filterCleared();
    else
        emit filterChanged(text);
}

QString OxFilterNavigationBar::getFilterHelp() const
{
    return d->help;
}

void OxFilterNavigationBar::setFilterHelp(const QString& help)
{
    d->help = help;
    updateFilterLook();
}

QString OxFilterNavigationBar::getFilterError() const
{
    return d->error;
}

void OxFilterNavigationBar::setFilterError(const QString& message)
{
    if (d->error == message)
        return;
    d->error = message;
    updateFilterLook();
}

// Derives colour and tooltip afresh from the stored help and error, so their setters may be called
// in any order.
void OxFilterNavigationBar::updateFilterLook()
{
    if (d->error.isEmpty()) {
        // A default palette removes the tint and lets the field inherit its colours again.
        d->edit->setPalette(QPalette());
        d->edit->setToolTip(d->help);
        return;
    }
    // The field's own base, tinted towards red: readable in light and dark palettes.
    QPalette palette = this->palette();  // the field's own may be tinted already
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor tint(220, 50, 47);
    // A white base (255 each) becomes roughly 245, 194, 193; a dark base of 30 each becomes about
    // 87, 36, 35.
    const QColor marked = QColor::fromRgbF(base.redF() * 0.7 + tint.redF() * 0.3,
                                           base.greenF() * 0.7 + tint.greenF() * 0.3,
                                           base.blueF() * 0.7 + tint.blueF() * 0.3);
    // Without a colour group this sets the active, inactive and disabled colours alike, so the
    // mark stays when the window loses focus.
    palette.setColor(QPalette::Base, marked);
    d->edit->setPalette(palette);
    d->edit->setToolTip(d->help.isEmpty() ? d->error : d->error + QLatin1String("\n\n") + d->help);
}

void OxFilterNavigationBar::updatePaging()
{
    d->pageLabel->setText(tr("Page %1 of %2").arg(d->page).arg(d->numPages));
    d->prevBtn->setEnabled(d->page > 1);
    d->nextBtn->setEnabled(d->page < d->numPages);
}

// Runs at construction and on every style change, as icons and metrics belong to the style. A
// spacing that is not positive becomes 4; a row height that is not positive leaves the edit's
// minimum height as it was.
void OxFilterNavigationBar::applyStyleMetrics()
{
    const int spacing = style()->pixelMetric(OxStyle::PM_LayoutSpacing, nullptr, nullptr);
    d->layout->setSpacing(spacing > 0 ? spacing : 4);
    d->prevBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    d->nextBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    d->viewBtn->setIcon(style()->standardIcon(d->viewBtn->isChecked()
                                                  ? QStyle::SP_FileDialogContentsView
                                                  : QStyle::SP_FileDialogListView));
    int rowHeight = style()->pixelMetric(OxStyle::PM_RowHeight, nullptr, nullptr);
    if (rowHeight > 0)
        d->edit->setMinimumHeight(rowHeight);
}

void OxFilterNavigationBar::retranslate()
{
    d->prevBtn->setToolTip(tr("Previous Page"));
    d->nextBtn->setToolTip(tr("Next Page"));
    d->pageSize->setToolTip(tr("Entries per Page"));
    // Looked up by its data because its index moves when setPageSize() adds an entry: with 75
    // added it is 5 instead of 4.
    d->pageSize->setItemText(d->pageSize->findData(0), tr("All"));
    d->viewBtn->setToolTip(tr("Switch View"));
    // The path is a key of the recent filters; the hint shows its translation, which the
    // caller marks in this class's context.
    d->edit->setPlaceholderText(d->relativePath.isEmpty()
        ? tr("Filter") : tr("Filter %1").arg(tr(d->relativePath.toUtf8().constData())));
    // The page label is translated text too, so it has to be built again.
    updatePaging();
}
