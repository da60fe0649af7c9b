/*
 * Holds the one AppContext, created at the first App() call.
 */
#include "platform/AppContext.h"

namespace platform {

AppContext &App()
{
    static AppContext context;
    return context;
}

} // namespace platform
