#include <gtest/gtest.h>
#include <gtkmm.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    gtk_init();
    return RUN_ALL_TESTS();
}
