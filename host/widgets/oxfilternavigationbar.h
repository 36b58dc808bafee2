#pragma once

#include "oxcoreglobal.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;

// The host's filter bar: a line edit with a clear button, and a small paging part
// (a "Page 1 of 1" label, previous and next buttons, a page size and a view switch),
// all of it visible by default.
//
// filterChanged() follows every change of the text that leaves text; filterCleared()
// follows every change that leaves it empty (the clear button, Escape, deleting it all,
// or setFilterText() from code). With auto-completion active, filters the user
// confirmed (Enter or leaving the field) are offered again, most recent first.
//
// The relative filter path names what the bar filters ("Properties" shows "Filter
// Properties" in the empty field); bars of the same path share their recent filters
// for the life of the application.
class OXCORE_EXPORT OxFilterNavigationBar : public QWidget
{
    Q_OBJECT
public:
    // Views the view switch offers.
    enum ViewMode { ListView = 0, IconView = 1 };
    Q_ENUM(ViewMode)

    explicit OxFilterNavigationBar(QWidget* parent = nullptr);
    ~OxFilterNavigationBar() override;

    QLineEdit* lineEdit() const;
    QStringList getRecentFilters() const;

    static const int MaxRecentFilters = 20;

public slots:
    QString getFilterText() const;
    void setFilterText(const QString& text);
    void clearFilter();

    QString getRelativeFilterPath() const;
    void setRelativeFilterPath(const QString& path);

    // What may be typed, shown as the field's tooltip.
    QString getFilterHelp() const;
    void setFilterHelp(const QString& help);
    // Marks the field as holding a filter that cannot work (an error colour, the message
    // leading the tooltip); an empty message clears the mark. The text stays as typed.
    QString getFilterError() const;
    void setFilterError(const QString& message);

    bool isAutoCompleteActive() const;
    void setAutoCompleteActive(bool active);
    // Remembers a filter for completion (most recent first, no repeats).
    void addRecentFilter(const QString& filter);

    void setPageLabelVisible(bool visible);
    void setPageNavigationVisible(bool visible);
    void setPageSizeVisible(bool visible);
    void setPageViewVisible(bool visible);

    // Pages count from 1; the current page stays within 1..getNumPages().
    int getNumPages() const;
    void setNumPages(int pages);
    int getCurrentPage() const;
    void setCurrentPage(int page);
    void previousPage();
    void nextPage();
    // Entries per page; 0 stands for all of them.
    int getPageSize() const;
    void setPageSize(int size);
    int getViewMode() const;
    void setViewMode(int mode);

signals:
    void filterChanged(const QString& filter);
    void filterCleared();
    void pageChanged(int page);
    void pageSizeChanged(int size);
    void viewModeChanged(int mode);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged(const QString& text);
    void updatePaging();
    void applyStyleMetrics();
    void retranslate();
    void updateFilterLook();

    struct Private;
    Private* d;  // Owned.
};
