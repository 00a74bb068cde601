#include "glpanowidget/platform/zqscreenprofile.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibrary>

#include <xcb/xcb.h>

#include "zqimage.h"
#include "zqsettings.h"

namespace {
// libxcb is reached at run time: Qt's X11 platform has it loaded, and other
// platforms run without it.
struct XcbApi
{
    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
    decltype(&xcb_connection_has_error) hasError = nullptr;
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_setup_roots_iterator) rootsIterator = nullptr;
    decltype(&xcb_screen_next) screenNext = nullptr;
    decltype(&xcb_intern_atom) internAtom = nullptr;
    decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype(&xcb_get_property) getProperty = nullptr;
    decltype(&xcb_get_property_reply) getPropertyReply = nullptr;
    decltype(&xcb_get_property_value) propertyValue = nullptr;
    decltype(&xcb_get_property_value_length) propertyValueLength = nullptr;

    bool load()
    {
        QLibrary library(QStringLiteral("xcb"), 1);
        if (!library.load())
            return false;
        connect = reinterpret_cast<decltype(connect)>(library.resolve("xcb_connect"));
        disconnect = reinterpret_cast<decltype(disconnect)>(library.resolve("xcb_disconnect"));
        hasError = reinterpret_cast<decltype(hasError)>(library.resolve("xcb_connection_has_error"));
        getSetup = reinterpret_cast<decltype(getSetup)>(library.resolve("xcb_get_setup"));
        rootsIterator = reinterpret_cast<decltype(rootsIterator)>(library.resolve("xcb_setup_roots_iterator"));
        screenNext = reinterpret_cast<decltype(screenNext)>(library.resolve("xcb_screen_next"));
        internAtom = reinterpret_cast<decltype(internAtom)>(library.resolve("xcb_intern_atom"));
        internAtomReply = reinterpret_cast<decltype(internAtomReply)>(library.resolve("xcb_intern_atom_reply"));
        getProperty = reinterpret_cast<decltype(getProperty)>(library.resolve("xcb_get_property"));
        getPropertyReply = reinterpret_cast<decltype(getPropertyReply)>(library.resolve("xcb_get_property_reply"));
        propertyValue = reinterpret_cast<decltype(propertyValue)>(library.resolve("xcb_get_property_value"));
        propertyValueLength =
            reinterpret_cast<decltype(propertyValueLength)>(library.resolve("xcb_get_property_value_length"));
        return connect && disconnect && hasError && getSetup && rootsIterator && screenNext && internAtom && internAtomReply &&
               getProperty && getPropertyReply && propertyValue && propertyValueLength;
    }
};
} // namespace

QByteArray zqX11RootIccProfile()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    static XcbApi api;
    static const bool loaded = api.load();
    if (!loaded)
        return {};
    // Qt's own connection when it runs on X11; resizes re-read the profile, so
    // a connection of our own each time would be wasteful.
    int screenNumber = 0;
    xcb_connection_t* connection = nullptr;
    bool own = false;
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        connection = x11->connection();
    if (!connection) {
        connection = api.connect(nullptr, &screenNumber);
        own = true;
    }
    QByteArray result;
    if (connection && !api.hasError(connection)) {
        xcb_screen_iterator_t it = api.rootsIterator(api.getSetup(connection));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            api.screenNext(&it);
        xcb_intern_atom_reply_t* atom =
            api.internAtomReply(connection, api.internAtom(connection, 1, 12, "_ICC_PROFILE"), nullptr);
        if (it.rem && atom && atom->atom != XCB_ATOM_NONE) {
            // Profiles are at most a few megabytes; the length is in 32-bit units.
            xcb_get_property_reply_t* reply = api.getPropertyReply(
                connection, api.getProperty(connection, 0, it.data->root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 16 << 20),
                nullptr);
            if (reply) {
                const int length = api.propertyValueLength(reply);
                if (reply->format == 8 && length > 0)
                    result = QByteArray(static_cast<const char*>(api.propertyValue(reply)), length);
                free(reply);
            }
        }
        free(atom);
    }
    if (connection && own)
        api.disconnect(connection);
    return result;
}

QByteArray zqScreenIccProfile(QWidget* widget)
{
    QByteArray profile = ZqImage::validScreenProfile(zqX11RootIccProfile());
    if (profile.isEmpty())
        profile = ZqImage::getScreenIccProfile(widget);
    if (profile.isEmpty()) {
        const QString path = settings.value(QStringLiteral("viewer/screenprofile")).toString();
        if (!path.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                profile = ZqImage::validScreenProfile(file.read(16 << 20));
        }
    }
    return profile;
}
