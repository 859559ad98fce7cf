/*
 * Passes accelerations in units of g to one listener from two sources: the first hardware sensor
 * that connects, and a press of F8. Both go through deliver, which drops a reading while no
 * listener is set, so the sensor can start in the constructor before setListener is called.
 */
#include "platform/device/DesktopAccelerometer.h"

#include "platform/device/ApplicationEventFilter.h"

#include <QAccelerometer>
#include <QKeyEvent>

namespace qm {

namespace {

constexpr double STANDARD_GRAVITY = 9.80665;

// Auto-repeat is left out so that holding F8 down plays one shake, not a stream of them.
bool isShakeKey(QEvent& event)
{
    if (event.type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<QKeyEvent&>(event);
    return key.key() == Qt::Key_F8 && !key.isAutoRepeat();
}

}  // namespace

DesktopAccelerometer::DesktopAccelerometer()
    : m_shakeKey(std::make_unique<ApplicationEventFilter>([this](QEvent& event) {
          if (!isShakeKey(event)) return false;
          deliver({.x = SHAKE_KEY_G});
          return true;
      }))
{
    startSensor();
}

DesktopAccelerometer::~DesktopAccelerometer() = default;

void DesktopAccelerometer::startSensor()
{
    for (const QByteArray& identifier : QSensor::sensorsForType(QAccelerometer::sensorType)) {
        if (identifier.startsWith("dummy.")) continue;
        auto sensor = std::make_unique<QAccelerometer>();
        sensor->setIdentifier(identifier);
        if (!sensor->connectToBackend()) continue;
        QObject::connect(sensor.get(), &QSensor::readingChanged, sensor.get(), [this] {
            const QAccelerometerReading* reading = m_sensor->reading();
            // Qt reports metres per second squared and the listener gets g, so 9.80665 becomes 1.
            deliver({.x = reading->x() / STANDARD_GRAVITY,
                     .y = reading->y() / STANDARD_GRAVITY,
                     .z = reading->z() / STANDARD_GRAVITY});
        });
        // The handler above reads through m_sensor, so the sensor is stored before it starts.
        m_sensor = std::move(sensor);
        m_sensor->start();
        return;
    }
}

void DesktopAccelerometer::setListener(Listener listener)
{
    m_listener = std::move(listener);
}

void DesktopAccelerometer::deliver(const Acceleration& reading) const
{
    if (m_listener) m_listener(reading);
}

}  // namespace qm
