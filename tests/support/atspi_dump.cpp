// Walks the accessible tree of a running program over AT-SPI, as a screen reader sees it, and
// prints one line per object: its depth, role, name, description, the states that say whether it
// can be edited, and the objects that label it. Used by atspi_test.sh.
//   atspi_dump APPLICATION-NAME
// Waits up to ten seconds for the application to appear on the accessibility bus.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

struct Relation {
    uint type = 0;
    QList<ObjectReference> targets;
};

const QDBusArgument& operator>>(const QDBusArgument& argument, Relation& relation) {
    argument.beginStructure();
    argument >> relation.type >> relation.targets;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const Relation& relation) {
    argument.beginStructure();
    argument << relation.type << relation.targets;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(ObjectReference)
Q_DECLARE_METATYPE(Relation)

namespace {

constexpr auto kAccessible = "org.a11y.atspi.Accessible";
// AT-SPI's numbers of the states and relations printed.
constexpr uint kStateEditable = 7;
constexpr uint kStateReadOnly = 43;
constexpr uint kRelationLabelledBy = 2;

class Walker {
  public:
    explicit Walker(QDBusConnection bus) : bus_(std::move(bus)) {}

    QVariant property(const ObjectReference& object, const char* name) const {
        QDBusMessage call = QDBusMessage::createMethodCall(
            object.service, object.path.path(), "org.freedesktop.DBus.Properties", "Get");
        call << QString::fromLatin1(kAccessible) << QString::fromLatin1(name);
        const QDBusReply<QDBusVariant> reply = bus_.call(call);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }

    QDBusMessage call(const ObjectReference& object, const char* method) const {
        return bus_.call(QDBusMessage::createMethodCall(object.service, object.path.path(),
                                                        kAccessible, method));
    }

    QString name(const ObjectReference& object) const {
        return property(object, "Name").toString();
    }

    QList<ObjectReference> children(const ObjectReference& object) const {
        const QDBusMessage reply = call(object, "GetChildren");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return qdbus_cast<QList<ObjectReference>>(reply.arguments().first());
    }

    void print(const ObjectReference& object, int depth) const {
        const QString role = call(object, "GetRoleName").arguments().value(0).toString();
        // The application's description is the path of its program, which depends on the build.
        const QString description =
            depth == 0 ? QString() : property(object, "Description").toString();
        QStringList states;
        const QDBusMessage stateReply = call(object, "GetState");
        const auto bits = qdbus_cast<QList<uint>>(stateReply.arguments().value(0));
        const auto has = [&bits](uint state) {
            const qsizetype word = state / 32;
            return word < bits.size() && (bits[word] & (1u << (state % 32))) != 0;
        };
        if (has(kStateEditable)) states << "editable";
        if (has(kStateReadOnly)) states << "read-only";
        QStringList labels;
        const QDBusMessage relationReply = call(object, "GetRelationSet");
        for (const Relation& relation :
             qdbus_cast<QList<Relation>>(relationReply.arguments().value(0))) {
            if (relation.type != kRelationLabelledBy) continue;
            for (const ObjectReference& target : relation.targets)
                labels << name(target);
        }
        std::printf("%s%s \"%s\"%s%s%s\n", QString(depth * 2, ' ').toUtf8().constData(),
                    role.toUtf8().constData(), name(object).toUtf8().constData(),
                    description.isEmpty() ? "" : (" (" + description + ")").toUtf8().constData(),
                    states.isEmpty() ? "" : (" " + states.join(' ')).toUtf8().constData(),
                    labels.isEmpty()
                        ? ""
                        : (" labelled by \"" + labels.join("\", \"") + "\"").toUtf8().constData());
        for (const ObjectReference& child : children(object))
            print(child, depth + 1);
    }

  private:
    QDBusConnection bus_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: atspi_dump APPLICATION-NAME\n", stderr);
        return 2;
    }
    qDBusRegisterMetaType<ObjectReference>();
    qDBusRegisterMetaType<QList<ObjectReference>>();
    qDBusRegisterMetaType<Relation>();
    qDBusRegisterMetaType<QList<Relation>>();

    // The accessibility bus is a bus of its own, whose address the session bus hands out.
    QDBusInterface launcher("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                            QDBusConnection::sessionBus());
    const QDBusReply<QString> address = launcher.call("GetAddress");
    if (!address.isValid()) {
        std::fprintf(stderr, "no accessibility bus: %s\n",
                     address.error().message().toUtf8().constData());
        return 1;
    }
    const QDBusConnection bus = QDBusConnection::connectToBus(address.value(), "a11y");
    if (!bus.isConnected()) {
        std::fputs("cannot connect to the accessibility bus\n", stderr);
        return 1;
    }
    const Walker walker(bus);
    const ObjectReference desktop{"org.a11y.atspi.Registry",
                                  QDBusObjectPath("/org/a11y/atspi/accessible/root")};
    const QString wanted = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        for (const ObjectReference& application : walker.children(desktop)) {
            if (walker.name(application) != wanted) continue;
            // The application is there once its window is.
            if (walker.children(application).isEmpty()) continue;
            walker.print(application, 0);
            return 0;
        }
        QThread::msleep(50);
    }
    std::fprintf(stderr, "%s did not appear on the accessibility bus\n", argv[1]);
    return 1;
}
