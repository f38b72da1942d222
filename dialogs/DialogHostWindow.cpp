// DialogHostWindow.cpp: the hidden host window and its tie to the engine's DialogForm.
#include "dialogs/DialogHostWindow.h"

#include "dialogs/ControlWidgets.h"
#include "engine/core/EngineContext.h"
#include "engine/core/components/TrgComponent.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace orvane {

namespace {

constexpr int kHostLeft = -100;
constexpr int kHostTop = -100;
constexpr int kHostSize = 10;

// Hands the widgets on `window` back to their controls, then destroys the window.
void destroyHostWindow(QWidget* window) {
    // A host's own application may be gone before the engine is (the library's unload at exit);
    // widgets cannot be destroyed then, and the process is ending anyway.
    if (window == nullptr || QCoreApplication::instance() == nullptr) return;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
    }
    delete window;
}

// Listens for the destruction of the engine's DialogForm and takes the window with it.
class HostFormWatcher : public TrgComponent {
public:
    TrgComponent* Form = nullptr;
    QPointer<QWidget> Window;

    void Watch(TrgComponent& form) {
        if (Form != nullptr) Form->RemoveFreeNotification(*this);
        destroyHostWindow(Window.data());
        Form = &form;
        form.FreeNotification(*this);
    }

protected:
    void Notification(TrgComponent& component, TOperation operation) override {
        if (operation == TOperation::opRemove && &component == Form) {
            Form = nullptr;
            destroyHostWindow(Window.data());
        }
        TrgComponent::Notification(component, operation);
    }
};

// Never destroyed: at the end of the process the widget application may be gone already.
HostFormWatcher& watcher() {
    static HostFormWatcher* theWatcher = new HostFormWatcher();
    return *theWatcher;
}

}  // namespace

QWidget& DialogHostWindow() {
    TrgComponent& form = Engine().DialogForm();
    HostFormWatcher& state = watcher();
    if (state.Form != &form) state.Watch(form);
    if (state.Window.isNull()) {
        RequireWidgetApplication();
        auto* window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window->setObjectName(QStringLiteral("DialogForm"));
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->setGeometry(kHostLeft, kHostTop, kHostSize, kHostSize);
        state.Window = window;
    }
    return *state.Window;
}

bool IsDialogHostWindow(const QWidget* widget) {
    return widget != nullptr && widget == watcher().Window.data() &&
           watcher().Form == &Engine().DialogForm();
}

}  // namespace orvane
