// A window with the events the program's windows rely on: OnCreate (run by
// the window's own constructor when its components exist), OnShow (each time
// it becomes visible), OnActivate, OnClose and OnDestroy; shown without
// waiting or modally through the dialog service.
#pragma once
#include <QWidget>
#include <functional>
#include <string>

namespace platform {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QWidget {
public:
    explicit TForm(const std::string& name, QWidget* parent = nullptr);
    ~TForm() override;

    std::function<void(TForm*)> OnCreate;
    std::function<void(TForm*)> OnShow;
    std::function<void(TForm*)> OnActivate;
    std::function<void(TForm*, TCloseAction&)> OnClose;
    std::function<void(TForm*)> OnDestroy;

    void SetCaption(const std::string& caption);
    std::string Caption() const;

    void Show();
    void Hide() { QWidget::hide(); }
    // Runs OnClose; unless it answers caNone the window is hidden (and, if
    // modal, its modal showing ends, as mrCancel unless a result was set).
    // Asked while the window is being shown (from OnShow), the window is
    // hidden as soon as the showing is done.
    void Close();
    // Modal showing through the dialog service; answers the modal result.
    int ShowModal();
    int ModalResult = 0;
    // The window is the application's active window.
    bool Active() const;

protected:
    // The derived window calls these at the end of its constructor and at
    // the start of its destructor.
    void DoCreate();
    void DoDestroy();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool destroyed_ = false;
    bool inModal_ = false;
    bool closing_ = false;
    bool inShowEvent_ = false;
    bool hideAfterShow_ = false;
};

}  // namespace platform
