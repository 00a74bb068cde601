#pragma once

#include "zqprogress.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSharedPointer>
#include <QWeakPointer>

#include <atomic>

class QLabel;
class QProgressBar;
class QVBoxLayout;
class QWidget;
class ZqProgressRow;

// What the rows of one progress view share with their view. It outlives the
// view, so a row held by a worker can still ask whether the view is gone
// without touching the view itself from that thread.
struct ZqProgressRowState
{
    std::atomic<bool> canceled{false};
    std::atomic<bool> alive{true};
    // Filled once by the view before any row is handed out; not changed afterwards.
    QList<QWeakPointer<ZqProgressRow>> rows;
};

// A progress object drawn as a label and a bar. Widgets are touched only in the
// thread the row lives in (the GUI thread): calls from other threads store the
// new values and leave the drawing, showing and hiding to the next redraw.
class ZqProgressRow : public ZqProgress
{
    Q_OBJECT
public:
    ZqProgressRow(int index, QProgressBar* bar, QLabel* labelWidget,
                  QSharedPointer<ZqProgressRowState> state = {});

    // Guarded: labels may be set by worker threads while the view draws them.
    QString label() const override;
    void setLabel(const QString& label) override;
    QString header() const override;
    void setHeader(const QString& header) override;

    bool canceled() const override;
    void setCanceled(bool canceled) override;
    void reportError(const QString& message) override;
    // The row of the next level of the same view, or null past the deepest one
    // and once the view is gone.
    QSharedPointer<ZqProgress> getSubProgress() override;

    int index() const { return m_index; }
    bool inOwnThread() const;
    // Shows or hides label and bar now in the GUI thread, else at the next redraw.
    void setRowVisible(bool visible);
    // Header and label as one text, joined by the separator when there is a header.
    QString text(const QString& separator) const;
    // Applies pending visibility; when dirty, draws the bar and the elided text.
    // Returns whether the row was dirty. GUI thread only.
    bool redraw(const QString& separator, bool setRange);

    // Right-elided text with the full text as tool tip only when elided.
    static void setElidedText(QLabel* label, const QString& text);
    // Modal warning with one OK button.
    static void showError(QWidget* parent, const QString& message);
    // "%1 errors occurred." with the messages as details; false when there are none.
    static bool showErrors(QWidget* parent, const QStringList& errors);
    // Adds a label "-" and a bar 0..100 to the layout; rows below level 0 start hidden.
    static void addRowWidgets(QWidget* parent, QVBoxLayout* layout, int level, QProgressBar** bar,
                              QLabel** label);
    // The five rows of a view, level 0 to 4, registered in the shared state.
    template<class Row, class View>
    static QList<QSharedPointer<Row>> makeRows(View* view, QWidget* parent, QVBoxLayout* layout,
                                               const QSharedPointer<ZqProgressRowState>& state)
    {
        QList<QSharedPointer<Row>> rows;
        for (int level = 0; level < 5; ++level) {
            QProgressBar* bar = nullptr;
            QLabel* label = nullptr;
            addRowWidgets(parent, layout, level, &bar, &label);
            auto row = QSharedPointer<Row>::create(level, bar, label, view, state);
            rows.append(row);
            state->rows.append(row.template staticCast<ZqProgressRow>().toWeakRef());
        }
        return rows;
    }

    QPointer<QProgressBar> bar;
    QPointer<QLabel> labelWidget;

protected:
    // Hands the message to the view; called in the GUI thread only.
    virtual void deliverError(const QString& message);
    bool viewAlive() const { return !m_state || m_state->alive; }

    std::atomic<bool> dirty{false};

private:
    int m_index = 0;
    QSharedPointer<ZqProgressRowState> m_state;
    mutable QMutex m_textMutex;
    QString m_label;
    QString m_header;
    // 0 nothing pending, 1 show, 2 hide.
    std::atomic<int> m_pendingVisibility{0};
};
