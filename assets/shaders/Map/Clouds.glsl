// Clouds that drift over the map, and thin out as the camera comes down through them.
#pragma time_step 0.2
uniform float _MapZoom;

vec4 Shade() {
    return Sample() * mix(0.2, 0.85, smoothstep(170.0, 600.0, _MapZoom));
}
#vertex
const float MAP_SIDE = 12800.0;

void Place(inout vec3 world, inout vec2 uv) {
    vec2 ground = mod(a_uv2 + vec2(-1.0, 1.0) * _Time * MAP_SIDE / 3600.0, MAP_SIDE);  // one round before _Time starts again
    world = vec3(ground.x, 60.0, ground.y) + _CameraRight * world.x + _CameraUp * world.y;
}
