/*
 * Runs a store review in two asynchronous stages. A client from the service first requests a
 * ReviewInfo, and that object is then passed to the launch. Each stage returns an operation to
 * wait on; its error code should be read before its result, which is default-valued until
 * completion.
 */
#pragma once

#include <memory>

#include "platform/Step.h"

namespace platform {

enum class ReviewErrorCode {
    NoError,
    ApiNotAvailable,
    NetworkError,
    ServiceUnavailable,
    InternalError,
    Unknown
};

inline const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ApiNotAvailable:
            return "ApiNotAvailable";
        case ReviewErrorCode::NetworkError:
            return "NetworkError";
        case ReviewErrorCode::ServiceUnavailable:
            return "ServiceUnavailable";
        case ReviewErrorCode::InternalError:
            return "InternalError";
        case ReviewErrorCode::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

struct ReviewInfo {
    int token = 0;
};

using ReviewInfoRequest = AsyncOperation<std::shared_ptr<ReviewInfo>, ReviewErrorCode>;
using ReviewLaunch = AsyncOperation<bool, ReviewErrorCode>;

class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual std::shared_ptr<ReviewInfoRequest> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewLaunch> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) = 0;
};

class IReview {
public:
    virtual ~IReview() = default;
    virtual std::shared_ptr<ReviewClient> CreateClient() = 0;
};

IReview& Review();

}  // namespace platform
