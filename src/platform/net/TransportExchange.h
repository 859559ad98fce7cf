#pragma once

namespace qm {

// One exchange in flight, as the transport hands it out. Destroying it aborts the exchange: its listener
// hears nothing more.
class TransportExchange {
public:
    TransportExchange() = default;
    TransportExchange(const TransportExchange&) = delete;
    TransportExchange& operator=(const TransportExchange&) = delete;
    virtual ~TransportExchange() = default;
};

}  // namespace qm
