#pragma once

#include <boost/uuid/uuid.hpp>

#include <random>

namespace rq::zero::internal {

/// Makes random (version 4) UUIDs, from a seed that the system gives.
/// Boost's own generator takes several times as long, since it assembles each one byte by byte.
class UuidGenerator {
public:
    UuidGenerator();

    boost::uuids::uuid operator()() noexcept;

private:
    std::mt19937_64 m_engine;
};

} // namespace rq::zero::internal
