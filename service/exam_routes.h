#pragma once

namespace kalvoran {

class ExamPlanner;
class Router;

// GET /api/exams/daily?date=yyyy-MM-dd and GET /api/exams/weekly?week=yyyy-Www.
void addExamRoutes(Router& router, ExamPlanner& planner);

} // namespace kalvoran
