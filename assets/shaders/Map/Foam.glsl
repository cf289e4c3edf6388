// The surf round an island, which swells and fades along the shore, on the open sea's steps: in a step of its own
// between them every island's surf would be drawn again with all that lies over it, to change a few pixels a little.
#pragma time_step 0.2
vec4 Shade() {
    vec4 color = Sample();
    float white = smoothstep(0.7, 1.0, color.r / max(color.a, 0.01));
    return color * (1.0 - white * (0.3 + 0.3 * sin(_Time * 1.4 + v_world.x * 0.2 - v_world.z * 0.13)));
}
