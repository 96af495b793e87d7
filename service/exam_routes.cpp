#include "exam_routes.h"

#include "api_error.h"
#include "exam_selection.h"
#include "http_router.h"

#include <httplib.h>

namespace kalvoran {

namespace {

    // Exactly one value, or nothing.
    std::optional<std::string> singleParameter(const httplib::Request& request, const char* name)
    {
        if (request.get_param_value_count(name) != 1)
            return std::nullopt;
        return request.get_param_value(name);
    }

} // namespace

void addExamRoutes(Router& router, ExamPlanner& planner)
{
    router.add("GET", "/api/exams/daily", [&planner](const RequestContext& context, httplib::Response& response) {
        const auto text = singleParameter(context.request, "date");
        const auto date = text ? parseDateKey(*text) : std::nullopt;
        if (!date)
            throw ApiError(400, "The date must be a calendar date written yyyy-MM-dd, for example 2026-03-07.");
        writeJson(response, 200, planner.daily(*date));
    });

    router.add("GET", "/api/exams/weekly", [&planner](const RequestContext& context, httplib::Response& response) {
        const auto text = singleParameter(context.request, "week");
        const auto week = text ? parseWeekKey(*text) : std::nullopt;
        if (!week)
            throw ApiError(400, "The week must be an ISO week written yyyy-Www, for example 2026-W07.");
        writeJson(response, 200, planner.weekly(*week));
    });
}

} // namespace kalvoran
