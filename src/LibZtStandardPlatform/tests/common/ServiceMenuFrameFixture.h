#pragma once

#include "RootWindowFixture.h"

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <memory>

class MenuPage;
class ServiceMenuTree;

// The technician codes of the staged configuration (users 1 to 5: factory, technician, distributor, filler, user).
namespace technicalcodes {
inline constexpr char Factory[] = "111111";
inline constexpr char Technician[] = "246802";
inline constexpr char Filler[] = "444444";
} // namespace technicalcodes

// The root window with the real technician-menu frame of the GUI settings (or the one named), over a
// configuration with technical users and their codes, access rights (the technician may not open the
// machine settings) and the technician's favourites; the menu definition is the family's. Opening goes through
// the door on the simulated actuator board.
class ServiceMenuFrameFixture
{
public:
    struct Options
    {
        int platform = HardwareEnvironment::PlatformDesktop;
        // A frame file of the platform's resources ("qrc:/qml/Technical/..."); empty keeps the model's.
        QString frame;
        bool configuration = true;
    };

    explicit ServiceMenuFrameFixture(Options const &options);
    ServiceMenuFrameFixture()
        : ServiceMenuFrameFixture(Options())
    {
    }
    ~ServiceMenuFrameFixture();

    bool start();
    QString error() const { return m_error.isEmpty() ? m_root->error() : m_error; }
    RootWindowFixture &root() { return *m_root; }

    QQuickItem *frame() const;
    ServiceMenuTree *tree() const;
    QObject *currentItem() const;
    // The item of that objectName inside the frame.
    QQuickItem *item(QString const &objectName) const { return RootWindowFixture::itemIn(frame(), objectName); }
    QVariant call(char const *function, QVariantList const &arguments = QVariantList()) const
    {
        return RootWindowFixture::call(frame(), function, arguments);
    }

    // The build the frame and the tree see, and the configuration's switch.
    void setDebugBuild(bool debug);
    void setAccessManagement(bool enabled);

    // Opens the door (the machine shows the technician menu) and waits for the menu; closes it and waits for
    // the customer screen.
    bool openDoor();
    bool closeDoor();
    bool menuShown() const;
    // Back to the customer screen with the door closed, no user, no open dialog.
    bool leaveMenu();

    // Toasts since the start or the last clearToasts().
    QStringList toasts() const { return m_toasts; }
    void clearToasts() { m_toasts.clear(); }
    // Event lines (category| text) since the last clearLogs() of the root.
    QStringList events() const;

    // A page of the test with a body (a TechnicalPageContent) and a subtitle, added to the menu of that action
    // in the definition's context; its action is one the definition does not use. Null when it failed.
    MenuPage *addTestPage(int parentAction);

    // Logs in with a code through the frame's keypad.
    bool typeCode(QString const &code);
    // Goes to the page of that action as the tree does and waits until it shows: its delayed showing has run and
    // the frame's wait pop-up, which takes the touches until then, is gone. False when it did not show.
    bool goToPage(int action);

private:
    Options m_options;
    std::unique_ptr<RootWindowFixture> m_root;
    QStringList m_toasts;
    QString m_error;
    QMetaObject::Connection m_toastConnection;
};
