#include "app/application.hpp"
#include "app/resource_folder.hpp"

int main(int argc, char** argv)
{
    // Paths first: the settings and catalogues are found through them.
    vacillon::LOGO_PATH();
    vacillon::Config config;
    return vacillon::run_application(argc, argv, config);
}
